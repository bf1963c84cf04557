#pragma once
// "anim": shows the cells of a texture atlas one after another, left to right, then row by row.
#include <vector>

#include "engine/render/NVertexEffect.h"

class CNAnimatedTexture : public CNVertexEffect {
 public:
  // columns and rows at least 1; a frame rate that is negative or not finite counts as 0.
  CNAnimatedTexture(std::string name, std::vector<std::string> parameters, int columns, int rows,
                    float framesPerSecond);

  void Update(float dt) override;
  void ApplyGui(const ScreenVertex* source, ScreenVertex* destination, int count) override;
  void Apply(const ObjectVertex* source, ObjectVertex* destination, int count) override;

  int GetFrame() const { return frame_; }
  bool IsFinished() const { return finished_; }
  void SetPlayOnce(bool playOnce) { playOnce_ = playOnce; }

 private:
  int CellShown();

  int columns_, rows_;
  float framesPerSecond_;
  float time_ = 0.0f;
  std::vector<float> uOffsets_, vOffsets_;
  float uScale_, vScale_;
  int frame_ = 0;
  int frameCount_;
  bool playOnce_ = false;
  bool finished_ = false;
};
