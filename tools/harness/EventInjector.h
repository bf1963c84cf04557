#pragma once
// Puts scripted input into the system's event queue, so it reaches the game exactly the way a
// real keyboard, mouse and window manager would.
#include "tools/harness/InputScript.h"

namespace harness {
class EventInjector {
 public:
  void Inject(const ScriptEvent& event);

 private:
  int mouseX_ = 0;
  int mouseY_ = 0;
};
}  // namespace harness
