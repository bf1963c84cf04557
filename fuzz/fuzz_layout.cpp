// Interface layout files: whatever they hold builds a screen that takes the mouse and draws.
#include <cstdint>
#include <memory>

#include "engine/core/NCommandManager.h"
#include "engine/core/NLoader.h"
#include "engine/ui/NInterface.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Data/Interface/640x480/fuzz.int", data, size);
  CNLoader loader;
  std::unique_ptr<CNInterface> screen(loader.LoadInterface("fuzz.int"));
  screen->SetActive(true);
  screen->SetState("normal");
  // The first two positions lie inside a 640x480 screen, near its corner and at its centre; the
  // third has a negative x and a y far below.
  for (const char* position : {"5,5", "320,240", "-3,9000"}) {
    CommandManager.Post("mouse", "move", position, 0);
    // Press and release use the same point, so the second round posts "0,320,240" for both.
    CommandManager.Post("mouse", "down", std::string("0,") + position, 0);
    CommandManager.Post("mouse", "up", std::string("0,") + position, 0);
    screen->Update(0.016f);
    CommandManager.Update();
  }
  screen->SetState("hidden");
  return 0;
}
