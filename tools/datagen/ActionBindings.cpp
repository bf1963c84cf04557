// "Data\zevlin.act": the keys of the actions the game reads. Each action has its own key, since of
// two actions on one key only the alphabetically first would fire.
#include "tools/datagen/Module.h"

namespace {
void WriteActionBindings(datagen::Output& out) {
  out.WriteText("Data/zevlin.act",
                "left;Move left;Left\n"
                "right;Move right;Right\n"
                "up;Move up;Up\n"
                "down;Move down;Down\n"
                "fire;Fire;Space\n"
                "esc;Menu;Esc\n");
}
}  // namespace

DATAGEN_MODULE("actions", WriteActionBindings, "ActionBindings.cpp");
