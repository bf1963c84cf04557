#pragma once
// A window with three looks in one texture: normal, lit under the pointer, pressed while a mouse
// button is down on it. Hovering plays "over", releasing plays "click".
#include "engine/ui/NWindow.h"

class CNButton : public CNWindow {
 public:
  enum Look { Normal = 0, Lit = 1, Pressed = 2 };

  CNButton(const std::string& name, int width, int height, int tx, int ty, int lx, int ly, int px, int py,
           int textureWidth, int textureHeight);

  // Rebuilds the quad from the current look's texel.
  void SetPosition(int x, int y) override;
  void OnOver(int x, int y) override;
  void OnOut(int x, int y) override;
  void OnDown(int button) override;
  void OnUp(int button) override;
  int GetLook() const { return look_; }

 private:
  int litX_;
  int litY_;
  int pressedX_;
  int pressedY_;
  int look_ = Normal;
};
