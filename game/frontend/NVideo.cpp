#include "game/frontend/NVideo.h"

#include "game/frontend/ScreenTools.h"

HRESULT CNVideo::Init() {
  LoadLayout("video.int");
  // Streams that cannot be made now are made again when a video opens.
  (void)Player.Reinit();
  ActiveVideoPlayer = &Player;
  return S_OK;
}

HRESULT CNVideo::Play(const std::string& file, bool loop, bool withoutSound) {
  const HRESULT hr = Player.Open(file, withoutSound);
  if (FAILED(hr)) return hr;
  if (loop) Player.Loop = true;
  (void)Player.Play();  // an open video always starts
  return S_OK;
}

void CNVideo::Stop() { Player.Stop(); }

HRESULT CNVideo::Update(float dt) {
  if (!IsActive()) return S_OK;
  if (Player.Playing) Player.Update(dt);
  return frontend::UpdateScreen(*this, dt, "NVideo");
}
