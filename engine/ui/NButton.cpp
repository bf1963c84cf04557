/*
 * Switches a button between three regions of its texture as pointer events arrive. Each handler
 * sets look_ and then calls SetPosition with the unchanged position, because that is where the
 * quad is rebuilt for the current look. The constructor loads the sounds that the handlers play by
 * name.
 */
#include "engine/ui/NButton.h"

#include "engine/ui/WidgetSounds.h"

CNButton::CNButton(const std::string& name, int width, int height, int tx, int ty, int lx, int ly, int px, int py,
                   int textureWidth, int textureHeight)
    : CNWindow(name, width, height, tx, ty, textureWidth, textureHeight),
      litX_(lx),
      litY_(ly),
      pressedX_(px),
      pressedY_(py) {
  LoadWidgetSounds(*this);
}

void CNButton::SetPosition(int x, int y) {
  x_ = x;
  y_ = y;
  switch (look_) {
    case Normal: UpdateGeometry(textureX_, textureY_); break;
    case Lit: UpdateGeometry(litX_, litY_); break;
    case Pressed: UpdateGeometry(pressedX_, pressedY_); break;
    default: break;
  }
}

void CNButton::OnOver(int, int) {
  // Tested before look_ changes, so repeated calls on a lit button stay silent.
  if (look_ != Lit) PlayWidgetSound(*this, "over");
  look_ = Lit;
  SetPosition(x_, y_);
}

void CNButton::OnOut(int, int) {
  look_ = Normal;
  SetPosition(x_, y_);
}

void CNButton::OnDown(int) {
  look_ = Pressed;
  SetPosition(x_, y_);
}

void CNButton::OnUp(int) {
  // Released means lit, not normal, so the next OnOver does not play "over" again.
  look_ = Lit;
  SetPosition(x_, y_);
  PlayWidgetSound(*this, "click");
}
