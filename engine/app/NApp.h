#pragma once
// The application shell: the main window and its procedure, one window message per frame, the
// frame timer, the entities updated every frame, and the engine's start-up sequence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NGameEntity.h"
#include "engine/ui/NInput.h"
#include "platform/system/HResult.h"
#include "platform/system/Window.h"

class CNApp;

// Lets a test harness step in at the two fixed points of every frame; null in the program itself.
class CNFrameObserver {
 public:
  virtual ~CNFrameObserver() = default;
  // Start of CNApp::Frame, before the timer is read and the message is taken.
  virtual void FrameBegin() = 0;
  // In an active frame, after drawing and before the command bus ages.
  virtual void BeforeAgeing() = 0;
};

class CNApp {
 public:
  CNApp() = default;
  CNApp(const CNApp&) = delete;
  CNApp& operator=(const CNApp&) = delete;
  virtual ~CNApp();

  [[nodiscard]] virtual HRESULT Init(HINSTANCE instance, const std::string& title);
  [[nodiscard]] virtual HRESULT Frame();
  // Deletes the entities and empties the list.
  virtual void Shutdown();

  [[nodiscard]] HRESULT PumpMessage();
  [[nodiscard]] HRESULT UpdateEntities(float dt);
  [[nodiscard]] HRESULT CreateAppWindow(HINSTANCE instance, const std::string& title);
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  static CNFrameObserver* FrameObserver;

  // Updated every frame in list order; the list owns them.
  std::vector<std::unique_ptr<CNGameEntity>> Entities;

 protected:
  MSG Message{};
  std::int64_t CounterFrequency = 0;
  std::int64_t LastTimerReading = 0;
  std::uint8_t HighResolutionTimer = 0;
  HWND MainWindow = nullptr;
  CNInput Input;

 private:
  void StartFrameTimer();
  // Devices that draw to the window or play through the system are released here, before the
  // window and the system layer go; the process-wide objects' destructors later find them closed.
  void ReleaseDevices();

  int framesBegun_ = 0;  // counted up to the one that starts loading FFmpeg
};

// The engine's first call at start-up; it does nothing.
void StartupHook();
