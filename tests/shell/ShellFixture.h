#pragma once
// Tests of the shell and the game object run in a temporary copy of the game folder, with the
// stepped clock and the process-wide values as at start.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/NApp.h"
#include "tools/harness/EventInjector.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/RunEnvironment.h"

class GameFolderTest : public testing::Test {
 protected:
  void Inject(harness::ScriptEvent::Kind kind, const std::string& name) {
    harness::ScriptEvent event;
    event.kind = kind;
    event.name = name;
    injector_.Inject(event);
  }
  void Window(const std::string& name) { Inject(harness::ScriptEvent::Kind::Window, name); }
  void Type(const std::string& text) { Inject(harness::ScriptEvent::Kind::Text, text); }
  static bool CursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

  harness::GameFolder folder_{SKYVARRE_GAME_DATA_DIR};
  harness::RunEnvironment environment_{folder_.Path()};
  harness::EventInjector injector_;
};

// The shell with its timer fields in reach.
class TestApp : public CNApp {
 public:
  using CNApp::CounterFrequency;
  using CNApp::HighResolutionTimer;
  using CNApp::LastTimerReading;
  using CNApp::MainWindow;
};
