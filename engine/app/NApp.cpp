/*
 * Opens the window and devices, runs the per-frame timer and message step, and closes everything
 * in order. Init builds the parts one after another; Frame then measures the time and calls
 * PumpMessage, whose dispatched messages reach WindowProc. WindowProc is static, so it works
 * through globals: it switches AppActive, sound and music with the focus and posts typed
 * characters to the command bus. A failure code from Frame is also the ordinary way to leave the
 * program, as a quit message or a command on the exit channel produces one.
 */
#include "engine/app/NApp.h"

#include <cstdio>

#include "engine/audio/NAudio.h"
#include "engine/audio/NMusic.h"
#include "engine/core/AppState.h"
#include "engine/core/BusNames.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/Trace.h"
#include "engine/render/NGraphics.h"
#include "platform/gpu/ImageDecode.h"
#include "platform/media/FfmpegLibraries.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"

CNFrameObserver* CNApp::FrameObserver = nullptr;

namespace {
constexpr const char* kSettingsFile = "zevlin.cfg";
constexpr const char* kWindowClass = "ZevlinWindowClass";
// The picture that stands for the window's icon resource.
constexpr const char* kIconFile = "Data\\Textures\\icon.png";

// Sound effects fall silent without the focus and keep playing, as DirectSound's do.
void SetSoundFocus(bool focused) {
  // Init creates the window before the sound device, so a focus change can find no device and is
  // then skipped.
  if (platform::SoundDevice* device = SoundSystem.Device()) device->SetFocus(focused);
}

// `resetGraphics`: the window itself was activated (not only restored), so the renderer resets.
void Activate(bool resetGraphics) {
  AppActive = 1;
  platform::ShowCursor(false);
  // Frame stores its interval before it pumps messages, so clearing it here makes the rest of this
  // frame advance by nothing after a long absence. ElapsedTime has already taken the interval in.
  DeltaTime = 0.0f;
  if (resetGraphics) Graphics.Reset();
  SetSoundFocus(true);
  if (MusicPlayer.IsLoaded()) MusicPlayer.Play();
}

void Deactivate() {
  AppActive = 0;
  platform::ShowCursor(true);
  SetSoundFocus(false);
  // Pausing also freezes a fade in progress, because the music player's Update returns early while
  // paused; Play in Activate lifts that.
  if (MusicPlayer.IsPlaying()) (void)MusicPlayer.Pause();
}

// Lets each step of Init trace its message and return in one statement. The step's own error code
// is replaced by E_FAIL.
HRESULT Fail(const char* message) {
  TraceSink("%s", message);
  return E_FAIL;
}
}  // namespace

void StartupHook() {}

CNApp::~CNApp() {
  // Entities go first, while the devices they may use are still open. The settings are saved next,
  // and the devices close last.
  CNApp::Shutdown();
  CNLoader loader;
  loader.SaveConfig(kSettingsFile);
  ReleaseDevices();
}

void CNApp::ReleaseDevices() {
  // The music's decoder thread stops before the device it plays through closes.
  MusicPlayer.ReleaseGraph();
  SoundSystem.Release();
  Input.Release();
  Graphics.Release();
}

HRESULT CNApp::Init(HINSTANCE instance, const std::string& title) {
  StartupHook();
  CNLoader loader;
  // The settings come before the other steps because the window size, the full-screen choice and
  // the sound format are read from Config. If the file cannot be loaded, the current values are
  // written out and start-up goes on.
  if (FAILED(loader.LoadConfig(kSettingsFile))) loader.SaveConfig(kSettingsFile);
  if (FAILED(CreateAppWindow(instance, title))) return Fail("Can't create window\n");
  if (FAILED(Graphics.Init(MainWindow))) return Fail("Can't init graphics\n");
  if (FAILED(Input.Init(instance, MainWindow))) return Fail("Can't init input\n");
  if (FAILED(Input.LoadActions("Data\\zevlin.act"))) return Fail("Can't load actions\n");
  if (FAILED(SoundSystem.Init(MainWindow))) return Fail("Can't init audio\n");
  if (FAILED(loader.LoadStrings())) return Fail("Can't load strings\n");
  // Started last, so the time spent loading does not count towards the first frame's interval.
  StartFrameTimer();
  return S_OK;
}

HRESULT CNApp::CreateAppWindow(HINSTANCE instance, const std::string& title) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = &CNApp::WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kWindowClass;
  CNFileReader icon(kIconFile, false);
  gpu::DecodedImage picture;
  // The icon is optional: if the file is missing or cannot be decoded, the class is registered
  // without one and start-up continues.
  if (SUCCEEDED(icon.Load()) && gpu::DecodeImage({icon.GetData(), icon.GetSize()}, &picture)) {
    windowClass.hIcon = platform::CreateIcon(picture.width, picture.height, picture.pixels);
  }
  if (!platform::RegisterClass(windowClass)) return E_FAIL;
  std::uint32_t style = WS_POPUP | WS_VISIBLE;
  if (Config.FullScreen == 0) style |= WS_OVERLAPPEDWINDOW;
  MainWindow = platform::CreateWindow(kWindowClass, title.c_str(), style, Config.ScreenWidth, Config.ScreenHeight);
  return MainWindow != nullptr ? S_OK : E_FAIL;
}

void CNApp::StartFrameTimer() {
  // The flag set here fixes the unit of LastTimerReading for good: counter ticks with the
  // high-resolution timer, milliseconds without it. Frame must branch on the same flag.
  if (platform::QueryPerformanceFrequency(CounterFrequency)) {
    HighResolutionTimer = 1;
    platform::QueryPerformanceCounter(LastTimerReading);
  } else {
    HighResolutionTimer = 0;
    LastTimerReading = platform::timeGetTime();
  }
  DeltaTime = 0.0f;
  ElapsedTime = 0.0f;
}

HRESULT CNApp::Frame() {
  if (FrameObserver != nullptr) FrameObserver->FrameBegin();
  // The counter is monotonic across processors, so the read needs no pinning to one of them.
  if (HighResolutionTimer != 0) {
    std::int64_t reading = 0;
    platform::QueryPerformanceCounter(reading);
    // Divides in double and narrows only the result: at 10,000,000 ticks a second, a difference of
    // 166,667 gives about 0.0167 s.
    DeltaTime = static_cast<float>(static_cast<double>(reading - LastTimerReading) / static_cast<double>(CounterFrequency));
    LastTimerReading = reading;
  } else {
    const std::uint32_t reading = platform::timeGetTime();
    // Unsigned difference: the 32-bit clock's wrap still gives the true interval.
    const std::uint32_t elapsed = reading - static_cast<std::uint32_t>(LastTimerReading);
    DeltaTime = static_cast<float>(elapsed / 1000.0);
    LastTimerReading = reading;
  }
  ElapsedTime += DeltaTime;
  // Only successful calls count towards framesBegun_: the first makes it 1, the second makes it 2
  // and starts the preload, and after that the test is false, so it happens once.
  const HRESULT result = PumpMessage();
  // The first frame is up: FFmpeg loads behind the frames that follow, before the first track.
  if (SUCCEEDED(result) && framesBegun_ < 2 && ++framesBegun_ == 2) platform::PreloadFfmpeg();
  return result;
}

// Takes at most one message per call, so a burst of input is spread over several frames. The exit
// channel is checked even when no message was waiting.
HRESULT CNApp::PumpMessage() {
  if (platform::PeekMessage(Message)) {
    if (Message.message == WM_QUIT) return E_FAIL;
    platform::DispatchMessage(Message);
  }
  return CommandManager.Get(bus::kExitChannel) != nullptr ? E_FAIL : S_OK;
}

HRESULT CNApp::UpdateEntities(float dt) {
  HRESULT result = S_OK;
  // An entity must not add to or remove from Entities inside its Update, since that would
  // invalidate this loop's iterators. The first failure ends the pass and leaves later entities
  // without an update; an empty list gives S_OK.
  for (const std::unique_ptr<CNGameEntity>& entity : Entities) {
    result = entity->Update(dt);
    if (FAILED(result)) return ReportError(result, "NAPP");
  }
  return result;
}

void CNApp::Shutdown() { Entities.clear(); }

LRESULT CNApp::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_DESTROY:
      platform::PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) {
        Deactivate();
      } else {
        // Any other size change counts as a return to the foreground, but without the renderer
        // reset that WM_ACTIVATE brings.
        Activate(false);
      }
      return 0;
    case WM_ACTIVATE:
      if (wParam != 0) {
        Activate(true);
      } else {
        Deactivate();
      }
      return 0;
    case WM_PAINT:
      // Nothing to validate: the renderer presents every frame.
      return 0;
    case WM_CHAR: {
      char code[16];
      // The bus carries the character code as decimal text: 'A' is posted as "65". The largest
      // 32-bit value has ten digits, so 16 bytes are enough.
      std::snprintf(code, sizeof code, "%u", static_cast<unsigned>(wParam));
      CommandManager.Post(bus::kInterfaceChannel, bus::kKey, code, 0);
      return platform::DefWindowProc(window, message, wParam, lParam);
    }
    default:
      return platform::DefWindowProc(window, message, wParam, lParam);
  }
}
