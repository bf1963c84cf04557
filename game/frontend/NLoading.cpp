#include "game/frontend/NLoading.h"

#include "game/frontend/ScreenTools.h"

HRESULT CNLoading::Init() {
  LoadLayout("loading.int");
  return S_OK;
}

HRESULT CNLoading::Update(float dt) {
  if (!IsActive()) return S_OK;
  return frontend::UpdateScreen(*this, dt, "NLoading");
}
