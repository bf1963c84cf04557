/*
 * Runs WinMain with an observer hooked into the app's frame loop. At a frame's start the observer
 * calls beforeFrame, injects the script events that are due and steps the clock; afterFrame
 * follows either just before the bus ages or, for a frame that returned early, when the next one
 * begins or the loop is over. After the requested number of frames it posts the exit command
 * instead of starting another.
 */
#include "tools/harness/GameRun.h"

#include "engine/app/NApp.h"
#include "engine/core/BusNames.h"
#include "engine/core/NCommandManager.h"
#include "game/battle/NShipRenderer.h"
#include "game/frontend/Program.h"
#include "tools/harness/EventInjector.h"
#include "tools/harness/RunEnvironment.h"

namespace harness {
namespace {
class HarnessObserver final : public CNFrameObserver {
 public:
  HarnessObserver(const RunOptions& options, SteppedClock& clock) : options_(options), clock_(clock) {}

  void FrameBegin() override {
    EndOpenFrame();
    // With frames at 60, calls 1 to 60 start frames 0 to 59 and call 61 posts the exit, so
    // started_ stays 60.
    if (started_ == options_.frames) {
      stopped_ = true;
      CommandManager.Post(bus::kExitChannel, "", "", 0);
      return;
    }
    current_ = started_++;
    open_ = true;
    if (options_.beforeFrame) options_.beforeFrame(current_);
    // next_ only moves forward, which relies on the script being sorted by frame; an event placed
    // behind a later one would be held back until that one is due.
    for (; next_ < options_.script.size() && options_.script[next_].frame <= current_; ++next_) {
      injector_.Inject(options_.script[next_]);
    }
    clock_.Advance(options_.frameSeconds);
  }

  void BeforeAgeing() override {
    open_ = false;
    if (options_.afterFrame) options_.afterFrame(FrameView{current_, true});
  }

  // A frame that returned early is reported once it is over.
  void EndOpenFrame() {
    if (!open_) return;
    open_ = false;
    if (options_.afterFrame) options_.afterFrame(FrameView{current_, false});
  }

  int Started() const { return started_; }
  bool Stopped() const { return stopped_; }

 private:
  // Both are references: the options and the clock must outlive the observer.
  const RunOptions& options_;
  SteppedClock& clock_;
  EventInjector injector_;
  std::size_t next_ = 0;
  int started_ = 0;
  int current_ = 0;
  bool open_ = false;
  bool stopped_ = false;
};

}  // namespace

RunResult RunGame(const std::filesystem::path& folder, const RunOptions& options) {
  // Declared before the observer, so it is destroyed after it and the clock stays valid
  // throughout.
  RunEnvironment environment(folder, options.keepFrames);
  HarnessObserver observer(options, environment.Clock());
  CNApp::FrameObserver = &observer;
  RunResult result;
  InstallBattleScreen();
  result.exitCode = WinMain(nullptr, nullptr, nullptr, 0);
  // No further FrameBegin comes to report a last frame that returned early.
  observer.EndOpenFrame();
  // The observer is a local, so the app must not keep its address.
  CNApp::FrameObserver = nullptr;
  result.frames = observer.Started();
  result.endedByGame = !observer.Stopped();
  return result;
}
}  // namespace harness
