#include "game/frontend/NSplash.h"

#include "game/frontend/ScreenTools.h"

HRESULT CNSplash::Init() {
  LoadLayout("splash.int");
  return S_OK;
}

HRESULT CNSplash::Update(float dt) {
  if (!IsActive()) return S_OK;
  return frontend::UpdateScreen(*this, dt, "NSplash");
}
