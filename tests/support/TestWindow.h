#pragma once
// The main window of a test that draws: a visible window of the given client size whose class
// is registered under the given name.
#include "platform/system/Window.h"

inline LRESULT DefaultTestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

// Null when the class cannot be registered or the window cannot be made.
inline HWND CreateTestWindow(const char* name, int width, int height, WNDPROC procedure = DefaultTestWindowProc) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = name;
  if (!platform::RegisterClass(windowClass)) return nullptr;
  return platform::CreateWindow(name, name, WS_POPUP | WS_VISIBLE | WS_OVERLAPPEDWINDOW, width, height);
}
