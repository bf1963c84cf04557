#pragma once
// "video.int": a window textured "video" and the caption text box "text".
#include <string>

#include "engine/render/PAVIPlayer.h"
#include "engine/ui/NInterface.h"

class CNVideo : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
  // Negative when the file cannot be played; nothing plays then and the screen still draws.
  [[nodiscard]] HRESULT Play(const std::string& file, bool loop, bool withoutSound);
  void Stop();
  bool IsPlaying() const { return Player.Playing; }

  CPAVIPlayer Player;
};
