/*
 * Drives the alpha of one window's effect and watches for the end of a fade. FadeIn and FadeOut
 * set the start value, the signed speed and one of two flags; Update compares the alpha with the
 * limit that belongs to the flag and posts a report. The layer must be active meanwhile, as an
 * inactive one returns before the check.
 */
#include "game/frontend/NFade.h"

#include "engine/core/NCommandManager.h"
#include "engine/core/Trace.h"
#include "engine/render/NMovingTexture.h"
#include "engine/ui/NWindow.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"

namespace {
// A full run of 255 units takes about 0.36 seconds.
constexpr float kFadeSpeed = 700.0f;  // alpha units per second
}

HRESULT CNFade::Init() {
  LoadLayout("fade2.int");
  if (CNWindow* window = FindWindowAs<CNWindow>("fade")) {
    effect_ = dynamic_cast<CNMovingTexture*>(window->GetVertexEffect());
    if (effect_ == nullptr) TraceSink("fade2.int: the window \"fade\" has no movingtex effect\n");
  }
  if (effect_ != nullptr) {
    effect_->Alpha = 255.0f;
    effect_->Fading = true;
    effect_->MaxAlpha = 255.0f;
  }
  FadingIn = false;
  FadingOut = false;
  return S_OK;
}

void CNFade::Start(float alpha, float speed) {
  if (effect_ == nullptr) return;
  effect_->Alpha = alpha;
  effect_->FadeSpeed = speed;
  effect_->Fading = true;
}

void CNFade::FadeIn() {
  Start(0.0f, kFadeSpeed);
  FadingOut = false;
  FadingIn = true;
}

void CNFade::FadeOut() {
  Start(255.0f, -kFadeSpeed);
  FadingOut = true;
  FadingIn = false;
}

float CNFade::Alpha() const { return effect_ != nullptr ? effect_->Alpha : 0.0f; }

HRESULT CNFade::Update(float dt) {
  if (!IsActive()) return S_OK;
  // Without its effect the layer still reports, so no screen change waits for it forever.
  const float alpha = effect_ != nullptr ? effect_->Alpha : (FadingIn ? 255.0f : 0.0f);
  if (FadingOut && alpha <= 0.0f) {
    // Clearing the flag makes each fade report its end once, although the alpha may stay at its
    // limit for many frames.
    FadingOut = false;
    CommandManager.Post(bus::kGameInterfaceChannel, bus::kFadeOut, "", 0);
  } else if (FadingIn && alpha >= 255.0f) {
    FadingIn = false;
    CommandManager.Post(bus::kGameInterfaceChannel, bus::kFadeIn, "", 0);
  }
  return frontend::UpdateScreen(*this, dt, "NFade");
}
