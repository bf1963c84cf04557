#pragma once
// Opening a file "with the shell": a web shortcut (".url") opens its address in the desktop's
// browser, any other file is started as a program. Nothing goes through a command interpreter.

namespace platform {
// file is relative to folder ("" or "." for the working folder); either may use '\'. Only a
// regular file is opened; a shortcut only when its address is http or https; a program only when
// it is executable, started in folder with parameters as its one argument (none when empty).
// Returns whether something was started; the started process is not waited for.
[[nodiscard]] bool ShellOpen(const char* folder, const char* file, const char* parameters);
}  // namespace platform
