#include "game/frontend/NStartScreens.h"

#include "engine/core/NCommandManager.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"

HRESULT CNSplash::Init() {
  LoadLayout("splash.int");
  return S_OK;
}

HRESULT CNSplash::Update(float dt) {
  if (!IsActive()) return S_OK;
  return frontend::UpdateScreen(*this, dt, "NSplash");
}

HRESULT CNVideo::Init() {
  LoadLayout("video.int");
  // Streams that cannot be made now are made again when a video opens.
  (void)Player.Reinit();
  // The global holds the address of this member, so the screen must outlive each use of it.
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

HRESULT CNAuthors::Init() {
  LoadLayout("authors.int");
  SetState("normal");
  return S_OK;
}

HRESULT CNAuthors::Update(float dt) {
  return frontend::UpdateAndReadWindows(
      *this, dt, "NAuthors", [this](const std::string& command, const std::string& window) {
        if (command == bus::kMouseUp && window == "menu") {
          CommandManager.Post(bus::kReturnInterfaceChannel, "", frontend::PositionText(*this), 0);
        }
      });
}

HRESULT CNLoading::Init() {
  LoadLayout("loading.int");
  return S_OK;
}

HRESULT CNLoading::Update(float dt) {
  if (!IsActive()) return S_OK;
  return frontend::UpdateScreen(*this, dt, "NLoading");
}
