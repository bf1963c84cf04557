#pragma once
// The main window and its message queue, in the shape the engine's window procedure expects:
// a registered class with a procedure, messages removed one at a time and dispatched to it.
#include <cstddef>
#include <cstdint>
#include <span>

struct HWND__;
struct HINSTANCE__;
struct HICON__;
using HWND = HWND__*;
using HICON = HICON__*;
using HINSTANCE = HINSTANCE__*;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

struct WNDCLASS {
  WNDPROC lpfnWndProc = nullptr;
  HINSTANCE hInstance = nullptr;
  const char* lpszClassName = nullptr;
  HICON hIcon = nullptr;  // the window's icon, or none
};

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_CHAR = 0x0102;

// wParam of WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;
constexpr WPARAM SIZE_MAXHIDE = 4;

// wParam of WM_ACTIVATE.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;

// Window styles: a popup without a frame is the full-screen window.
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_VISIBLE = 0x10000000u;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000u;

namespace platform {
// An icon of width x height pixels, R, G, B, A bytes each, top row first; null unless the sizes
// are positive and the pixels fill them exactly. Icons live until CloseSystem.
HICON CreateIcon(int width, int height, std::span<const std::uint8_t> rgba);

// Fails (false) when the class has no name or procedure, or a class of that name exists.
[[nodiscard]] bool RegisterClass(const WNDCLASS& windowClass);

// Creates the main window of a registered class with a client area of width x height; a style
// without WS_OVERLAPPEDWINDOW covers the desktop. Null when the class is unknown or the window
// cannot be made. A second call replaces the first window.
HWND CreateWindow(const char* className, const char* title, std::uint32_t style, int width, int height);

// Drains the pending system events (input goes to the raw-input sink, window events become
// messages) and removes the oldest message into msg. False when no message is waiting.
[[nodiscard]] bool PeekMessage(MSG& msg);
LRESULT DispatchMessage(const MSG& msg);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Asks for WM_QUIT with the exit code; PeekMessage hands it out once no other message waits.
void PostQuitMessage(int exitCode);

void ShowCursor(bool show);

// While the window is inactive and no message is waiting, PeekMessage waits this long for an
// event instead of returning at once (0: never waits). Returns the previous time.
int SetInactiveWait(int milliseconds);

// Tests: whether the GL driver runs the calls on a thread of its own (on unless turned off). It is
// decided once per process, when the first window loads the driver.
void SetThreadedGlDispatch(bool threaded);

// The software rasteriser's thread count, read by the GL driver when it loads: one per core, at most
// four. A count the user set holds.
void SetRasteriserThreads(int cores);

// Destroys the window and forgets the registered classes; devices drawing to the window must be
// released before. The system's video layer itself stays up until the process ends.
void CloseSystem();
}  // namespace platform
