#pragma once
// The full-screen layer every screen change passes behind: a fade-in covers the screen, a
// fade-out uncovers it, and each reports its end on "game_interface" one frame after it.
#include "engine/ui/NInterface.h"

class CNMovingTexture;

class CNFade : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
  void FadeIn();
  void FadeOut();

  bool FadingIn = false;
  bool FadingOut = false;

  // The alpha of the layer's effect (0 when the layout lacks it).
  float Alpha() const;

 private:
  // Starts a fade from alpha at speed.
  void Start(float alpha, float speed);

  CNMovingTexture* effect_ = nullptr;
};
