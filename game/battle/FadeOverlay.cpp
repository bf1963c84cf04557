// The battle screen's two ramps on real time (DeltaTime), which run while the world stands still:
// the time scale around help pop-ups and the darkening overlay behind them.
#include <algorithm>

#include "engine/core/AppState.h"
#include "engine/ui/NWindow.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/WorldState.h"

namespace {
constexpr float kRampSeconds = 0.5f;
}

void CNShipRenderer::UpdateTimeScale() {
  if (TimeScaleFade > 0) {
    TimeScale += 2.0f * DeltaTime;
    if (TimeScale >= 1.0f) {
      TimeScale = 1.0f;
      TimeScaleFade = 0;
    }
  } else if (TimeScaleFade < 0) {
    TimeScale -= 2.0f * DeltaTime;
    if (TimeScale <= 0.0f) {
      TimeScale = 0.0f;
      TimeScaleFade = 0;
    }
  }
}

void CNShipRenderer::SetFadeState(int state) {
  FadeTimer = 0.0f;
  FadeState = state;
}

void CNShipRenderer::UpdateFade(float /*dt*/) {
  FadeTimer = std::min(FadeTimer + DeltaTime, kRampSeconds);
  if (FadeState == 0 || FadeState == 1) {
    if (FadeWindow != nullptr) {
      const float level = FadeState == 0 ? 128.0f * FadeTimer : (1.0f - 2.0f * FadeTimer) * 64.0f;
      FadeWindow->SetVisible(true);
      FadeWindow->colour = (static_cast<std::uint32_t>(level) << 24) | 0xFFFFFFu;
      FadeWindow->SetPosition(FadeWindow->GetX(), FadeWindow->GetY());
    }
    if (FadeTimer >= kRampSeconds) FadeState = FadeState == 0 ? 3 : 2;
  } else if (FadeState == 2 && FadeWindow != nullptr) {
    FadeWindow->SetVisible(false);
  }
}
