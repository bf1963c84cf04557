/*
 * Plays one music track at a time through a media graph and changes tracks by fading. PlayTrack
 * either loads the first track at once or queues the next one and starts a fade-out; Update,
 * called every frame, moves the fade, loads the queued track at silence and restarts a looping
 * track that has ended. The heard volume is level_ times fade_ during a fade and level_ alone
 * otherwise.
 */
#include "engine/audio/NMusic.h"

#include <algorithm>

#include "engine/audio/VolumeRule.h"
#include "engine/core/AppState.h"
#include "engine/core/Trace.h"
#include "platform/media/MusicGraph.h"

CNMusic MusicPlayer;

namespace {
// A full fade takes 255/700 of a second.
constexpr float kFadePerSecond = 700.0f / 255.0f;
// Caps one fade step at about 0.27, so even after a long stall a full fade is spread over at least
// four updates.
constexpr float kMaxStep = 0.1f;
constexpr std::size_t kMaxPath = 260;

const char* WhyNotPlayed(HRESULT hr) {
  switch (hr) {
    case VFW_E_NOT_FOUND: return "is missing or not a regular file";
    case VFW_E_INVALID_FILE_FORMAT: return "is too large or cannot be read";
    case VFW_E_CANNOT_RENDER: return "holds no audio that can be played";
    default: return "cannot be played";
  }
}
}  // namespace

CNMusic::CNMusic() = default;

CNMusic::~CNMusic() { ReleaseGraph(); }

// Nothing is loaded without a graph, so no later call reaches one that is gone.
void CNMusic::ReleaseGraph() {
  if (graph_) (void)graph_->Abort();
  graph_.reset();
  loaded_ = false;
  playing_ = false;
}

HRESULT CNMusic::Load(const std::string& name, bool loop) {
  ReleaseGraph();
  loaded_ = false;
  // The name is stored before loading is tried, so asking PlayTrack for the same track again
  // returns early even if this load fails.
  current_ = name;
  const std::string path = "Data\\Music\\" + name;
  loop_ = loop;
  // The folder prefix takes 11 characters, so names of up to 248 pass.
  if (path.size() >= kMaxPath) return ReportError(E_INVALIDARG, "NMUSIC");
  HRESULT hr = platform::MusicGraph::Create(&graph_);
  if (FAILED(hr)) return ReportError(hr, "NMUSIC");
  hr = graph_->RenderFile(path);
  if (FAILED(hr)) {
    TraceSink("music \"%s\" %s\n", path.c_str(), WhyNotPlayed(hr));
    return ReportError(hr, "NMUSIC");
  }
  loaded_ = true;
  SetVolume(level_);
  return hr;
}

HRESULT CNMusic::PlayTrack(const std::string& name, bool loop) {
  if (name == current_) return S_OK;
  queued_ = name;
  if (!current_.empty()) {
    fade_ = 1.0f;
    fadingOut_ = true;
    // The old track must be running for the fade to move, since Update does nothing while paused;
    // Play clears that state.
    Play();
    return S_OK;
  }
  const HRESULT hr = Load(name, loop);
  if (FAILED(hr)) return ReportError(hr, "NMUSIC");
  // Set before Play, whose SetVolume then applies level_ * 0, so the track begins silent.
  fade_ = 0.0f;
  fadingIn_ = true;
  Play();
  return hr;
}

void CNMusic::Play() {
  if (loaded_) {
    const HRESULT hr = graph_->Run();
    if (FAILED(hr)) {
      ReportError(hr, "NMUSIC");
    } else {
      playing_ = true;
      paused_ = false;
    }
  }
  SetVolume(level_);
}

HRESULT CNMusic::Pause() {
  if (!loaded_) return S_OK;
  const HRESULT hr = graph_->Stop();
  if (FAILED(hr)) return ReportError(hr, "NMUSIC");
  playing_ = false;
  // Keeps Update from taking the stopped graph for a finished track and restarting it. The
  // position is not rewound here, unlike in Stop.
  paused_ = true;
  return hr;
}

// Needs an existing graph; both callers check loaded_ first.
HRESULT CNMusic::StopAndRewind() {
  const HRESULT hr = graph_->Stop();
  return SUCCEEDED(hr) ? graph_->SetCurrentPosition(0.0) : hr;
}

void CNMusic::Stop() {
  if (!loaded_) return;
  if (const HRESULT hr = StopAndRewind(); FAILED(hr)) {
    ReportError(hr, "NMUSIC");
    return;
  }
  playing_ = false;
  paused_ = false;
}

// A track starts at its faded volume: during a fade the stored level is heard times the fade.
HRESULT CNMusic::SetVolume(float level) {
  level_ = level;
  const bool fading = fadingIn_ || fadingOut_;
  const HRESULT hr = ApplyLevel(fading ? level * fade_ : level);
  if (FAILED(hr)) return ReportError(hr, "NMUSIC");
  return hr;
}

// Leaves level_ untouched, so the chosen volume is still known when the fade ends.
void CNMusic::ApplyFade(float fade) { (void)ApplyLevel(level_ * fade); }

HRESULT CNMusic::ApplyLevel(float level) {
  // Without a graph the level is only remembered; Load applies it to the next one.
  if (!graph_) return S_OK;
  return graph_->SetVolume(VolumeFromLevel(level));
}

void CNMusic::Update() {
  const float dt = std::min(DeltaTime, kMaxStep);
  if (paused_) return;
  if (fadingIn_) {
    fade_ += dt * kFadePerSecond;
    if (fade_ >= 1.0f) {
      fade_ = 1.0f;
      fadingIn_ = false;
    }
    ApplyFade(fade_);
  } else if (fadingOut_) {
    fade_ -= dt * kFadePerSecond;
    if (fade_ <= 0.0f) {
      fade_ = 0.0f;
      fadingOut_ = false;
      // Set before Load so that its SetVolume uses the fade of 0. Load does not run the graph: the
      // state check further down finds it stopped and, as the track loops, starts it in this same
      // call.
      fadingIn_ = true;
      (void)Load(queued_, true);
    }
    ApplyFade(fade_);
  }
  if (!loaded_) return;

  long code = 0;
  std::intptr_t param1 = 0, param2 = 0;
  if (SUCCEEDED(graph_->GetEvent(&code, &param1, &param2, 0))) {
    if (code == platform::EC_COMPLETE) {
      if (const HRESULT hr = StopAndRewind(); FAILED(hr)) {
        ReportError(hr, "NMUSIC");
        return;
      }
      playing_ = false;
    }
    (void)graph_->FreeEventParams(code, param1, param2);
  }

  long state = platform::State_Stopped;
  HRESULT hr = graph_->GetState(1, &state);
  if (FAILED(hr)) {
    ReportError(hr, "NMUSIC");
    return;
  }
  // Past this point the graph has stopped by itself. A track that does not loop stays loaded but
  // no longer counts as playing.
  if (state == platform::State_Running) return;
  playing_ = false;
  if (!loop_) return;
  hr = graph_->SetCurrentPosition(0.0);
  if (SUCCEEDED(hr)) hr = graph_->Run();
  if (FAILED(hr)) {
    ReportError(hr, "NMUSIC");
    return;
  }
  playing_ = true;
}
