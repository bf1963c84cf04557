#pragma once
// The four small screens of the front end: the start pictures, the videos with their captions,
// the authors page and the loading screen. The screen manager sets their pictures and texts.
#include <string>

#include "engine/render/PAVIPlayer.h"
#include "engine/ui/NInterface.h"

// "splash.int": the window "splash" shows one full-screen picture.
class CNSplash : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
};

// "video.int": a window textured "video" and the caption text box "text".
class CNVideo : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
  // Negative when the file cannot be played; nothing plays then and the screen still draws.
  HRESULT Play(const std::string& file, bool loop, bool withoutSound);
  void Stop();
  bool IsPlaying() const { return Player.Playing; }

  CPAVIPlayer Player;
};

// "authors.int": "menu" returns to the screen the manager remembers.
class CNAuthors : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
};

// "loading.int": the level's caption in "text" while the level starts.
class CNLoading : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
};
