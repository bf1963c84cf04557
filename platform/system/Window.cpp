#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/MainWindow.h"
#include "platform/system/SdlWindow.h"

struct HICON__ {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

namespace platform {
namespace {
std::vector<std::unique_ptr<HICON__>>& Icons() {
  static std::vector<std::unique_ptr<HICON__>> icons;
  return icons;
}

void SetIcon(SDL_Window* window, HICON icon) {
  if (icon == nullptr) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba.data(), icon->width, icon->height, 32,
                                                            icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

std::map<std::string, WNDCLASS, std::less<>>& Classes() {
  static std::map<std::string, WNDCLASS, std::less<>> classes;
  return classes;
}

HWND__ mainWindow;
bool windowExists = false;
bool glDriverHeld = false;
bool threadedGlDispatch = true;

void DestroyMainWindow() {
  if (mainWindow.sdl != nullptr) SDL_DestroyWindow(mainWindow.sdl);
  mainWindow = HWND__{};
  windowExists = false;
}

// The context the renderer creates on this window: OpenGL 3.3 core, drawn into a BGRA8 back
// buffer without depth or stencil (the software rasteriser draws quads fastest there; frames with
// 3D draws bring their own depth buffer). The attributes must be set before the window exists.
void RequestGlContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// The GL driver, and with it the system's video layer, stays loaded until the process ends, not
// just while a window exists: a window made again finds it ready, and what the driver keeps for
// itself is still attributed to it when the leak checker of the sanitizer build looks at the
// process's end (an unloaded library leaves its allocations nameless).
//
// Mesa reads whether to hand GL calls to a thread of its own when the driver loads: the main thread
// then only records the calls.
void HoldGlDriver() {
  if (glDriverHeld) return;
  setenv("mesa_glthread", threadedGlDispatch ? "true" : "false", 1);
  SetRasteriserThreads(SDL_GetCPUCount());
  // Mesa announces every option taken from the environment on stderr unless told to be quiet.
  setenv("MESA_DEBUG", "silent", 0);
  if (SDL_GL_LoadLibrary(nullptr) == 0) glDriverHeld = true;
}
}  // namespace

namespace detail {
HWND MainWindowHandle() { return windowExists ? &mainWindow : nullptr; }
}  // namespace detail

SDL_Window* MainSdlWindow() { return mainWindow.sdl; }

void SetThreadedGlDispatch(bool threaded) { threadedGlDispatch = threaded; }

// The software rasteriser starts a thread per core; beyond four, the game's frames take no less time
// and cost more CPU in handing work out.
void SetRasteriserThreads(int cores) {
  constexpr int kMostRasteriserThreads = 4;
  setenv("LP_NUM_THREADS", std::to_string(std::clamp(cores, 1, kMostRasteriserThreads)).c_str(), 0);
}

HICON CreateIcon(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  if (4 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) != rgba.size()) return nullptr;
  auto icon = std::make_unique<HICON__>();
  icon->width = width;
  icon->height = height;
  icon->rgba.assign(rgba.begin(), rgba.end());
  Icons().push_back(std::move(icon));
  return Icons().back().get();
}

bool RegisterClass(const WNDCLASS& windowClass) {
  if (windowClass.lpszClassName == nullptr || windowClass.lpszClassName[0] == '\0' ||
      windowClass.lpfnWndProc == nullptr) {
    return false;
  }
  return Classes().emplace(windowClass.lpszClassName, windowClass).second;
}

HWND CreateWindow(const char* className, const char* title, std::uint32_t style, int width, int height) {
  const auto found = Classes().find(className != nullptr ? className : "");
  if (found == Classes().end() || width <= 0 || height <= 0) return nullptr;
  DestroyMainWindow();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SDL_Log("SDL video: %s", SDL_GetError());
    return nullptr;
  }
  RequestGlContext();
  HoldGlDriver();
  Uint32 flags = SDL_WINDOW_OPENGL;
  if ((style & WS_VISIBLE) == 0) flags |= SDL_WINDOW_HIDDEN;
  flags |= (style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
  // SDL sizes the client area; the frame comes on top, so the picture keeps its pixels.
  SDL_Window* sdl = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     width, height, flags);
  if (sdl == nullptr) {
    SDL_Log("SDL window: %s", SDL_GetError());
    return nullptr;
  }
  SetIcon(sdl, found->second.hIcon);
  SDL_StartTextInput();
  mainWindow = HWND__{sdl, found->second.lpfnWndProc};
  windowExists = true;
  detail::ResetMessagePump();
  DispatchMessage(MSG{&mainWindow, WM_CREATE, 0, 0});
  return &mainWindow;
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

void ShowCursor(bool show) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void CloseSystem() {
  DestroyMainWindow();
  Classes().clear();
  Icons().clear();
  detail::ResetMessagePump();
}
}  // namespace platform
