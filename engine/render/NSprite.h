#pragma once
// Camera-facing nodes: a billboard quad (CNSprite) and a quad stretched between two points and
// turned towards the eye (CNAutoSprite2). Both read the renderer's camera.
#include "engine/render/N3DObject.h"

class CNSprite : public CN3DObject {
 public:
  CNSprite(float halfWidth, float halfHeight);

  // Store the matrix, then place the billboard facing the camera.
  void SetParentMatrix(const Matrix& parent) override;
  void SetLocalMatrix(const Matrix& local) override;
  // Re-places the billboard unless a placement did so since the last update, so it follows the camera.
  void Update(float dt) override;
  void Resize(float halfWidth, float halfHeight);
  // A sprite of the same size and settings that takes over the vertex effect.
  std::unique_ptr<CNSprite> CloneSprite();
  // Clones as a sprite, so a cloned part still faces the camera.
  std::unique_ptr<CN3DObject> Clone() override { return CloneSprite(); }
  float GetHalfWidth() const { return halfWidth_; }
  float GetHalfHeight() const { return halfHeight_; }

 private:
  void PlaceBillboard();

  float halfWidth_;
  float halfHeight_;
  bool placedThisFrame_ = false;
};

class CNAutoSprite2 : public CN3DObject {
 public:
  CNAutoSprite2(const Vector3& pointA, const Vector3& pointB, float halfWidth);

  // Rebuilds the quad between the placed points, widened across them as seen from the eye.
  void Update(float dt) override;
  std::unique_ptr<CN3DObject> Clone() override;

 private:
  Vector3 pointA_;
  Vector3 pointB_;
  float halfWidth_;
};
