#pragma once
// The music player: one track at a time from "Data\Music", played by a media graph of its own.
// A change of track fades the old one out, then loads the queued one and fades it in.
#include <memory>
#include <string>

#include "platform/system/HResult.h"

namespace platform {
class MusicGraph;
}

class CNMusic {
 public:
  CNMusic();
  virtual ~CNMusic();
  CNMusic(const CNMusic&) = delete;
  CNMusic& operator=(const CNMusic&) = delete;

  HRESULT PlayTrack(const std::string& name, bool loop);
  [[nodiscard]] HRESULT Load(const std::string& name, bool loop);
  void Play();
  [[nodiscard]] HRESULT Pause();
  void Stop();
  HRESULT SetVolume(float level);
  void ApplyFade(float fade);
  void ReleaseGraph();
  // Once per frame, with the real frame time.
  void Update();

  bool IsLoaded() const { return loaded_; }
  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return paused_; }
  float Level() const { return level_; }
  float Fade() const { return fade_; }
  bool FadingIn() const { return fadingIn_; }
  bool FadingOut() const { return fadingOut_; }
  const std::string& CurrentTrack() const { return current_; }
  const std::string& QueuedTrack() const { return queued_; }
  platform::MusicGraph* Graph() const { return graph_.get(); }

 private:
  // The volume of the graph: the rule applied to level.
  [[nodiscard]] HRESULT ApplyLevel(float level);
  // Stops the graph and sets its position back to the start.
  [[nodiscard]] HRESULT StopAndRewind();

  std::unique_ptr<platform::MusicGraph> graph_;
  bool loop_ = false;
  std::string current_;
  bool loaded_ = false;
  float level_ = 0.5f;
  bool fadingOut_ = false;
  bool fadingIn_ = false;
  float fade_ = 0.0f;
  std::string queued_;
  bool playing_ = false;
  bool paused_ = false;
};

extern CNMusic MusicPlayer;
