#pragma once
// Scripted input for harnessed runs: what the player does at which frame. The text format is
// described in tools/autoplay/README.md.
#include <optional>
#include <string>
#include <vector>

namespace harness {
struct ScriptEvent {
  enum class Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, Text, Window };
  int frame = 0;
  Kind kind = Kind::KeyDown;
  std::string name;  // key name, button name, text, or the window event
  int x = 0;         // mouse position, or wheel notches in x
  int y = 0;
};

using InputScript = std::vector<ScriptEvent>;

// Events sorted by frame (file order within a frame); nullopt with the line's fault in error.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error);
}  // namespace harness
