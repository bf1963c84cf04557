/*
 * Keeps a textured quad in screen coordinates, queues it with the renderer and passes mouse events
 * on to hooks and the command bus. SetPosition and UpdateGeometry build the vertices; a new size,
 * texture size or colour shows only after the next such rebuild. Update then applies the vertex
 * effect and the rotation to those same vertices before queueing the window. The renderer is
 * handed a plain pointer, which the destructor takes back.
 */
#include "engine/ui/NWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/BusNames.h"
#include "engine/core/NCommandManager.h"
#include "engine/render/NGraphics.h"
#include "engine/render/NVertexEffect.h"

float ScreenShakeOffset = 0.0f;
std::int32_t AllWindowsCount = 0;

namespace {
// GetTextureName returns a reference, so an index out of range needs a string that outlives the
// call.
const std::string EmptyTextureName;
}

CNWindow::CNWindow(const std::string& name, int width, int height, int textureX, int textureY, int textureWidth,
                   int textureHeight)
    : indexCount_(6),
      indices_{0, 2, 1, 0, 3, 2},
      name_(name),
      width_(width),
      height_(height),
      textureX_(textureX),
      textureY_(textureY),
      textureWidth_(textureWidth),
      textureHeight_(textureHeight) {}

// Leaves the index list empty, the size 0 and the window disabled, for classes that fill these in
// themselves.
CNWindow::CNWindow(const std::string& name) : enabled_(0), name_(name) {}

CNWindow::~CNWindow() { Graphics.RemoveWindow(this); }

void CNWindow::SetPosition(int x, int y) {
  x_ = x;
  y_ = y;
  UpdateGeometry(textureX_, textureY_);
}

// At x 100 and width 64 without shake, the edges lie at 99.5 and 162.5. With textureX 32 in a
// texture 256 wide, u runs from 0.125 to 0.375. The shake moves both edges alike, so the width
// stays the same.
void CNWindow::UpdateGeometry(int textureX, int textureY) {
  vertices_.clear();
  const float s = ScreenShakeOffset;
  const float left = static_cast<float>(x_) - 0.5f + s;
  const float right = static_cast<float>(x_ + width_ - 1) - 0.5f + s;
  const float top = static_cast<float>(y_) - 0.5f;
  const float bottom = static_cast<float>(y_ + height_ - 1) - 0.5f;
  // A layout without "twidth" or "theight" gives a size of 0; it counts as 1 (texel coordinates).
  const auto textureWidth = static_cast<float>(std::max(1, textureWidth_));
  const auto textureHeight = static_cast<float>(std::max(1, textureHeight_));
  const float uLeft = static_cast<float>(textureX) / textureWidth;
  const float uRight = uLeft + static_cast<float>(width_) / textureWidth;
  const float vTop = static_cast<float>(textureY) / textureHeight;
  const float vBottom = vTop + static_cast<float>(height_) / textureHeight;
  vertices_.push_back(ScreenVertex{left, top, 1.0f, 1.0f, colour, uLeft, vTop});
  vertices_.push_back(ScreenVertex{right, top, 1.0f, 1.0f, colour, uRight, vTop});
  vertices_.push_back(ScreenVertex{right, bottom, 1.0f, 1.0f, colour, uRight, vBottom});
  vertices_.push_back(ScreenVertex{left, bottom, 1.0f, 1.0f, colour, uLeft, vBottom});
  vertexCount_ = 4;
}

void CNWindow::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void CNWindow::SetTextureSize(int textureWidth, int textureHeight) {
  textureWidth_ = textureWidth;
  textureHeight_ = textureHeight;
}

// Needed after the arrays are changed directly, because the renderer reads these counts and not
// the array sizes.
void CNWindow::UpdateCounts() {
  indexCount_ = static_cast<int>(indices_.size());
  vertexCount_ = static_cast<int>(vertices_.size());
}

HRESULT CNWindow::Update(float dt) {
  // The stored count may exceed the array, so the effect gets the smaller of the two.
  const int count = std::min(vertexCount_, static_cast<int>(vertices_.size()));
  if (vertexEffect_ != nullptr) {
    vertexEffect_->Update(dt);
    vertexEffect_->ApplyGui(vertices_.data(), vertices_.data(), count);
  }
  if (rotation != 0.0f) Rotate();
  ++AllWindowsCount;
  Graphics.AddWindow(this);
  return S_OK;
}

// In place and not undone: a window that keeps its rotation turns again every frame until its quad
// is rebuilt (the sprites are positioned anew each frame).
void CNWindow::Rotate() {
  const float cx = static_cast<float>(x_) + static_cast<float>(width_) * 0.5f;
  const float cy = static_cast<float>(y_) + static_cast<float>(height_) * 0.5f;
  const float c = std::cos(rotation);
  const float s = std::sin(rotation);
  const std::size_t count = std::min<std::size_t>(4, vertices_.size());
  for (std::size_t i = 0; i < count; ++i) {
    ScreenVertex& v = vertices_[i];
    // Both offsets are taken before v.x is overwritten. With a quarter turn, a corner 10 to the
    // right of the centre moves to 10 below it, as y grows downwards.
    const float dx = v.x - cx;
    const float dy = v.y - cy;
    v.x = cx + dx * c - dy * s;
    v.y = cy + dx * s + dy * c;
  }
}

// The right and bottom edges are excluded: x 100 and width 64 cover 100 to 163, so windows side by
// side never share a pixel.
bool CNWindow::HitTest(int x, int y) {
  return x_ <= x && x < x_ + width_ && y_ <= y && y < y_ + height_;
}

// Sets *hit only on a hit. The message is posted before the hook runs, while the button events run
// their hook first.
bool CNWindow::OnMouseOver(int x, int y, CNWindow** hit) {
  if (!HitTest(x, y)) return false;
  *hit = this;
  CommandManager.Post(bus::kWindowChannel, bus::kMouseOver, name_, 0);
  OnOver(x, y);
  return true;
}

void CNWindow::OnMouseOut(int x, int y) {
  // Still inside means the pointer has not left, so nothing is posted.
  if (HitTest(x, y)) return;
  CommandManager.Post(bus::kWindowChannel, bus::kMouseOut, name_, 0);
  OnOut(x, y);
}

void CNWindow::OnMouseDown(int button) {
  OnDown(button);
  CommandManager.Post(bus::kWindowChannel, bus::kMouseDown, name_, 0);
}

void CNWindow::OnMouseUp(int button) {
  OnUp(button);
  CommandManager.Post(bus::kWindowChannel, bus::kMouseUp, name_, 0);
}

// Clones of "icon" are named "icon_0", "icon_1" and so on, counted by the original. The result is
// a plain CNWindow even for a derived class, and has no vertices until it is positioned.
std::unique_ptr<CNWindow> CNWindow::Clone() {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "_%d", cloneCount_);
  auto clone =
      std::make_unique<CNWindow>(name_ + suffix, width_, height_, textureX_, textureY_, textureWidth_, textureHeight_);
  clone->textureNames_ = textureNames_;
  clone->effect_ = effect_;
  ++cloneCount_;
  return clone;
}

gpu::Texture* CNWindow::SetTexture(const std::string& name, int index) {
  // The name is kept even when there is no texture manager and null is returned.
  NameTexture(name, index);
  CNTextureManager* textures = Graphics.GetTextureManager();
  return textures != nullptr ? textures->GetTexture(name) : nullptr;
}

void CNWindow::NameTexture(const std::string& name, int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < textureNames_.size()) {
    textureNames_[index] = name;
  } else {
    // An index past the end does not leave a gap: index 5 in a list of one lands at 1.
    textureNames_.push_back(name);
  }
}

const std::string& CNWindow::GetTextureName(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= textureNames_.size()) return EmptyTextureName;
  return textureNames_[index];
}

// Only one level is saved: after two pushes, a single pop brings back the effect from before the
// first.
void CNWindow::PushEffect(const std::string& name) {
  if (savedEffect_.empty()) savedEffect_ = effect_;
  effect_ = name;
}

void CNWindow::PopEffect() {
  if (savedEffect_.empty()) return;
  effect_ = savedEffect_;
  savedEffect_.clear();
}

void CNWindow::SetVertexEffect(std::unique_ptr<CNVertexEffect> effect) { vertexEffect_ = std::move(effect); }
