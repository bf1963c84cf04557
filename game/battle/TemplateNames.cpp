/*
 * Turns a pattern and its numbers into a window name: "engine%d_%d" with 3 and -1 gives
 * "engine3_-1".
 */
#include "game/battle/TemplateNames.h"

#include <cstdio>

void FormatTemplateName(char* out, const char* pattern, int a, int b, int argumentCount) {
  if (argumentCount == 0) {
    std::snprintf(out, kTemplateNameSize, "%s", pattern);
  } else if (argumentCount == 1) {
    std::snprintf(out, kTemplateNameSize, pattern, a);
  } else {
    std::snprintf(out, kTemplateNameSize, pattern, a, b);
  }
}
