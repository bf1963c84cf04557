#pragma once
// The one drawable element: a named, textured screen quad with a texture rectangle, an effect, an
// optional vertex effect, a rotation, a colour and visible/enabled flags. Fonts, text boxes and
// buttons build on it; the renderer draws its vertex and index arrays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NGameEntity.h"
#include "engine/render/DrawnWindow.h"
#include "engine/render/InlineArray.h"
#include "engine/render/ScreenVertex.h"

class CNVertexEffect;
namespace gpu {
class Texture;
}

// Horizontal screen-shake offset in pixels, added to window quads rebuilt while it is not 0.
extern float ScreenShakeOffset;
// Window updates in the current frame; the battle screen shows and resets it.
extern std::int32_t AllWindowsCount;

class CNWindow : public CNGameEntity, public DrawnWindow {
 public:
  CNWindow(const std::string& name, int width, int height, int textureX, int textureY, int textureWidth,
           int textureHeight);
  explicit CNWindow(const std::string& name);
  ~CNWindow() override;
  CNWindow(const CNWindow&) = delete;
  CNWindow& operator=(const CNWindow&) = delete;

  HRESULT Update(float dt) override;
  const std::uint16_t* GetIndices() override { return indices_.data(); }
  ScreenVertex* GetVertices() override { return vertices_.data(); }
  virtual ScreenVertex* GetSourceVertices() { return sourceVertices_.data(); }
  int GetIndexCount() override { return indexCount_; }
  int GetVertexCount() override { return vertexCount_; }
  virtual void SetPosition(int x, int y);
  // Mouse events from the screen; they post on "window" with the window's name.
  virtual bool OnMouseOver(int x, int y, CNWindow** hit);
  virtual void OnMouseOut(int x, int y);
  virtual void OnMouseDown(int button);
  virtual void OnMouseUp(int button);
  // Look and sound hooks of the events.
  virtual void OnOver(int /*x*/, int /*y*/) {}
  virtual void OnOut(int /*x*/, int /*y*/) {}
  virtual void OnDown(int /*button*/) {}
  virtual void OnUp(int /*button*/) {}
  // The rotation is not considered.
  virtual bool HitTest(int x, int y);

  void UpdateGeometry(int textureX, int textureY);
  // A new size of the quad (and of the texture rectangle it shows, so a narrower window shows less
  // of its picture), or of the texture the texel coordinates divide by; the quad is rebuilt by
  // UpdateGeometry.
  void SetSize(int width, int height);
  void SetTextureSize(int textureWidth, int textureHeight);
  void UpdateCounts();
  // A copy named "<name>_<n>" at 0,0 with the same size, texture rectangle, textures and effect.
  std::unique_ptr<CNWindow> Clone();
  // Replaces texture name index, or appends it when index is past the list; the texture or null.
  gpu::Texture* SetTexture(const std::string& name, int index);
  // The same without loading the texture: the cache loads it when it is first drawn or asked for.
  void NameTexture(const std::string& name, int index);
  const std::string& GetTextureName(int index) const override;
  void SetEffect(const std::string& name) { effect_ = name; }
  const std::string& GetEffect() const override { return effect_; }
  void PushEffect(const std::string& name);
  void PopEffect();
  // The window owns its vertex effect; the one held before goes.
  void SetVertexEffect(std::unique_ptr<CNVertexEffect> effect);
  CNVertexEffect* GetVertexEffect() const { return vertexEffect_.get(); }

  const std::string& GetName() const { return name_; }
  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  ScreenRect GetScreenRect() const override { return {x_, y_, width_, height_}; }
  int GetCloneCount() const { return cloneCount_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const override { return visible_ != 0; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_ != 0; }

  float rotation = 0.0f;          // radians about the centre
  std::uint32_t colour = 0xFFFFFFFFu;  // ARGB, written at the next rebuild

 protected:
  // What the renderer reads of every queued window, together and first (a quad fits inline).
  std::uint8_t visible_ = 1;
  int indexCount_ = 0;
  int vertexCount_ = 0;
  std::string effect_;
  InlineArray<std::string, 1> textureNames_;
  InlineArray<ScreenVertex, 4> vertices_;
  InlineArray<std::uint16_t, 6> indices_;

  std::uint8_t enabled_ = 1;
  std::string name_;
  std::vector<ScreenVertex> sourceVertices_;
  std::unique_ptr<CNVertexEffect> vertexEffect_;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  int textureX_ = 0;
  int textureY_ = 0;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int cloneCount_ = 0;
  std::string savedEffect_;

 private:
  void Rotate();
};
