/*
 * Turns script events into SDL events and pushes them onto SDL's queue. Inject fills one event and
 * pushes it at its end, except for keys and text, whose helpers push their own. The mouse position
 * is carried from call to call, because button events in a script have no coordinates.
 */
#include "tools/harness/EventInjector.h"

#include <SDL.h>

#include <algorithm>

#include "platform/system/SdlWindow.h"

namespace harness {
namespace {
// Id 0 stands for no window, so events can still be pushed before one exists.
Uint32 WindowId() {
  SDL_Window* window = platform::MainSdlWindow();
  return window != nullptr ? SDL_GetWindowID(window) : 0;
}

// Any name but "right" and "middle" gives the left button, so an unknown name is not reported
// here.
Uint8 Button(const std::string& name) {
  if (name == "right") return SDL_BUTTON_RIGHT;
  if (name == "middle") return SDL_BUTTON_MIDDLE;
  return SDL_BUTTON_LEFT;
}

// "close" has no test of its own: it is what remains after the other four names.
Uint8 WindowEvent(const std::string& name) {
  if (name == "focus-lost") return SDL_WINDOWEVENT_FOCUS_LOST;
  if (name == "focus-gained") return SDL_WINDOWEVENT_FOCUS_GAINED;
  if (name == "minimize") return SDL_WINDOWEVENT_MINIMIZED;
  if (name == "restore") return SDL_WINDOWEVENT_RESTORED;
  return SDL_WINDOWEVENT_CLOSE;
}

void PushKey(const std::string& name, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The scancode comes from the name and the keycode from that scancode, so the pair agrees under
  // the current keyboard layout.
  e.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  SDL_PushEvent(&e);
}

// Text longer than one event's buffer goes in several events, split between characters.
void PushText(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    // One byte is kept for the terminator, so with SDL's 32-byte buffer a piece has at most 31. If
    // a two-byte character starts at byte 30, end is first 31, the byte there is a continuation
    // byte, and end steps back to 30; the character then opens the next event.
    std::size_t end = std::min(text.size(), start + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId();
    // copy writes no terminator; the zeroed event supplies it.
    text.copy(e.text.text, end - start, start);
    SDL_PushEvent(&e);
    start = end;
  }
}
}  // namespace

void EventInjector::Inject(const ScriptEvent& event) {
  SDL_Event e{};
  switch (event.kind) {
    case ScriptEvent::Kind::KeyDown:
    case ScriptEvent::Kind::KeyUp:
      PushKey(event.name, event.kind == ScriptEvent::Kind::KeyDown);
      return;
    case ScriptEvent::Kind::Text:
      PushText(event.name);
      return;
    case ScriptEvent::Kind::MouseMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = WindowId();
      e.motion.x = event.x;
      e.motion.y = event.y;
      // The step is taken before the stored position is replaced: a move from x 100 to x 130
      // reports 30.
      e.motion.xrel = event.x - mouseX_;
      e.motion.yrel = event.y - mouseY_;
      mouseX_ = event.x;
      mouseY_ = event.y;
      break;
    case ScriptEvent::Kind::MouseDown:
    case ScriptEvent::Kind::MouseUp:
      e.type = event.kind == ScriptEvent::Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = WindowId();
      e.button.button = Button(event.name);
      e.button.state = event.kind == ScriptEvent::Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      // A click lands where the last scripted move ended, or at 0, 0 before any move.
      e.button.x = mouseX_;
      e.button.y = mouseY_;
      break;
    case ScriptEvent::Kind::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.windowID = WindowId();
      e.wheel.y = event.y;
      e.wheel.preciseY = static_cast<float>(event.y);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case ScriptEvent::Kind::Window:
      e.type = SDL_WINDOWEVENT;
      e.window.windowID = WindowId();
      e.window.event = WindowEvent(event.name);
      break;
  }
  SDL_PushEvent(&e);
}
}  // namespace harness
