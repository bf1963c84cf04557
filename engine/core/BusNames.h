#pragma once
// The command bus's channels that the engine posts on or reads, and their commands. A misspelt
// name would compile and do nothing, so every poster and reader names them through these.
#include <string>

namespace bus {
// Mouse events of a window; the parameter is the window's name.
inline const std::string kWindowChannel = "window";
inline const std::string kMouseOver = "mouse_over";
inline const std::string kMouseOut = "mouse_out";
inline const std::string kMouseDown = "mouse_down";
inline const std::string kMouseUp = "mouse_up";

// The pointer: "x,y" for a move, "button,x,y" for a button, the notches for the wheel.
inline const std::string kMouseChannel = "mouse";
inline const std::string kMove = "move";
inline const std::string kWheel = "wheel";
inline const std::string kButtonDown = "down";
inline const std::string kButtonUp = "up";

// A bound action is the command, whether its key is held the parameter.
inline const std::string kKeyboardChannel = "keyboard";
inline const std::string kKeyDown = "down";
inline const std::string kKeyUp = "up";

// Orders to the cursor.
inline const std::string kInputChannel = "input";
inline const std::string kSetCoords = "set_coords";
inline const std::string kSaveCoords = "save_coords";
inline const std::string kRestoreCoords = "restore_coords";

// The code of every key press, for typed text.
inline const std::string kInterfaceChannel = "interface";
inline const std::string kKey = "key";

// Any entry ends the main loop.
inline const std::string kExitChannel = "exit";
}  // namespace bus
