#pragma once
// Drives CNInput frame by frame through the system devices and collects what it posts.
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/ui/NInput.h"
#include "platform/input/InputDevices.h"

class InputFrames {
 public:
  InputFrames() {
    Config = ConfigRecord{};
    CommandManager.Clear();
    AppActive = 1;
    // Without a window the devices are made all the same; the frames read their state.
    (void)input.Init(nullptr, nullptr);
  }

  // One frame: the bus ages the last frame's entries, then the input posts this frame's; returns
  // "channel command parameter" of every "mouse" and "keyboard" entry in posting order.
  std::vector<std::string> Frame() {
    CommandManager.Update();
    lastResult = input.Update();
    std::vector<std::string> posted;
    for (const char* channel : {"mouse", "keyboard"}) {
      if (std::vector<Command>* entries = CommandManager.Get(channel)) {
        for (const Command& c : *entries) posted.push_back(std::string(channel) + " " + c.command + " " + c.parameter);
      }
    }
    return posted;
  }

  static void Key(std::uint8_t code, bool down) { platform::SystemKeyboard().SetKey(code, down); }
  static void Move(int dx, int dy, int dz = 0) { platform::SystemMouse().AddMotion(dx, dy, dz); }
  static void Button(int button, bool down) { platform::SystemMouse().SetButton(button, down); }

  CNInput input;
  HRESULT lastResult = S_OK;
};
