/*
 * Keeps one program-wide countdown of failures, which each query lowers by one until it reaches
 * zero.
 */
#include "engine/ui/InitFailures.h"

namespace {
int failingInits = 0;
}  // namespace

void FailNextWidgetInits(int count) { failingInits = count; }

bool TakeWidgetInitFailure() {
  if (failingInits <= 0) return false;
  --failingInits;
  return true;
}
