/*
 * Turns SDL events into window messages and hands them out one at a time. PeekMessage first
 * empties SDL's event queue through Translate: window events, typed text and a few keys become
 * entries in the message queue, while key, mouse and window events also reach the raw input sink.
 * DispatchMessage then passes a message to the window's procedure. A quit request is a flag
 * outside the queue, so it takes no place there. This state is shared without a lock, so the calls
 * belong on one thread.
 */
#include "platform/system/AnsiText.h"
#include "platform/system/MainWindow.h"
#include "platform/system/MessageQueue.h"
#include "platform/system/RawInput.h"

namespace platform {
namespace {
MessageQueue queue;
RawInputSink rawInputSink = nullptr;
// Only decides whether DrainEvents may wait for an event.
bool windowActive = true;
bool destroyPosted = false;
// WM_QUIT is handed out only once no other message waits.
bool quitPosted = false;
int quitCode = 0;
int inactiveWaitMs = 50;

bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return queue.Post(MSG{detail::MainWindowHandle(), message, wParam, lParam});
}

void PostChar(unsigned char code) { Post(WM_CHAR, code); }

void PostDestroy() {
  // Closing the last window also raises a quit event: one destruction per window.
  if (destroyPosted || detail::MainWindowHandle() == nullptr) return;
  // Set only if the message was queued; it then stays set until ResetMessagePump, even after the
  // message is popped.
  destroyPosted = Post(WM_DESTROY);
}

// Width goes in the low 16 bits and height in the high: 800 x 600 gives 600 * 65536 + 800 =
// 39322400.
LPARAM SizeParameter(const SDL_WindowEvent& e) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(e.data2) & 0xFFFFu) << 16 |
                             (static_cast<std::uint32_t>(e.data1) & 0xFFFFu));
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      windowActive = true;
      Post(WM_ACTIVATE, WA_ACTIVE);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      windowActive = false;
      Post(WM_ACTIVATE, WA_INACTIVE);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      windowActive = false;
      Post(WM_SIZE, SIZE_MINIMIZED);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      windowActive = true;
      Post(WM_SIZE, SIZE_RESTORED);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      windowActive = true;
      Post(WM_SIZE, SIZE_MAXIMIZED);
      break;
    case SDL_WINDOWEVENT_RESIZED:
      Post(WM_SIZE, SIZE_RESTORED, SizeParameter(e));
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Post(WM_PAINT);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      PostDestroy();
      break;
    default:
      break;
  }
}

// Backspace, Tab, Enter and Esc type control codes, repeated while the key is held.
void TranslateControlKey(const SDL_KeyboardEvent& e) {
  switch (e.keysym.sym) {
    case SDLK_BACKSPACE: PostChar(8); break;
    case SDLK_TAB: PostChar(9); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: PostChar(13); break;
    case SDLK_ESCAPE: PostChar(27); break;
    default: break;
  }
}

void TranslateText(const SDL_TextInputEvent& e) {
  // A UTF-8 character takes at least one byte and yields at most one code, so a buffer of the
  // event's text size holds them all.
  unsigned char codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
  const std::size_t count = Utf8ToAnsi(e.text, codes, sizeof codes);
  for (std::size_t i = 0; i < count; ++i) PostChar(codes[i]);
}

void Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      PostDestroy();
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window);
      if (rawInputSink != nullptr) rawInputSink(event);  // the devices follow the focus
      break;
    case SDL_TEXTINPUT:
      TranslateText(event.text);
      break;
    case SDL_KEYDOWN:
      TranslateControlKey(event.key);
      [[fallthrough]];
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      if (rawInputSink != nullptr) rawInputSink(event);
      break;
    default:
      break;
  }
}

void DrainEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event event;
  // The wait takes one event off SDL's queue, so it must be translated here or the loop below
  // would miss it.
  if (!windowActive && queue.Size() == 0 && inactiveWaitMs > 0 && SDL_WaitEventTimeout(&event, inactiveWaitMs)) {
    Translate(event);
  }
  while (SDL_PollEvent(&event)) Translate(event);
}
}  // namespace

namespace detail {
// The sink and the inactive wait survive, as they are not tied to one window.
void ResetMessagePump() {
  queue.Clear();
  quitPosted = false;
  windowActive = true;
  destroyPosted = false;
}
}  // namespace detail

void SetRawInputSink(RawInputSink sink) { rawInputSink = sink; }

int SetInactiveWait(int milliseconds) {
  const int previous = inactiveWaitMs;
  inactiveWaitMs = milliseconds;
  return previous;
}

bool PeekMessage(MSG& msg) {
  DrainEvents();
  if (queue.Pop(msg)) return true;
  if (!quitPosted) return false;
  // Cleared so that one request yields one WM_QUIT. Its null window makes DispatchMessage return 0
  // without calling a procedure.
  quitPosted = false;
  msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
  return true;
}

LRESULT DispatchMessage(const MSG& msg) {
  if (msg.hwnd == nullptr || msg.hwnd->procedure == nullptr) return 0;
  return msg.hwnd->procedure(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
}
}  // namespace platform
