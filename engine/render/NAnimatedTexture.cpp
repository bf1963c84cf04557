/*
 * Turns elapsed time into a cell number and maps texture coordinates into that cell, for GUI and
 * mesh vertices alike. Update advances the clock and picks the cell; the two apply methods compute
 * from the source coordinates, so repeated calls do not compound.
 */
#include "engine/render/NAnimatedTexture.h"

#include <cmath>

CNAnimatedTexture::CNAnimatedTexture(std::string name, std::vector<std::string> parameters, int columns, int rows,
                                     float framesPerSecond)
    : CNVertexEffect(std::move(name), std::move(parameters)),
      columns_(columns),
      rows_(rows),
      framesPerSecond_(std::isfinite(framesPerSecond) && framesPerSecond > 0.0f ? framesPerSecond : 0.0f),
      uScale_(1.0f / static_cast<float>(columns)),
      vScale_(1.0f / static_cast<float>(rows)),
      frameCount_(columns * rows) {
  uOffsets_.resize(frameCount_);
  vOffsets_.resize(frameCount_);
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      // With 4 columns and 2 rows, row 1, column 2 is cell 6, with offsets 0.5 and 0.5.
      uOffsets_[r * columns_ + c] = static_cast<float>(c) * uScale_;
      vOffsets_[r * columns_ + c] = static_cast<float>(r) * vScale_;
    }
  }
}

void CNAnimatedTexture::Update(float dt) {
  if (finished_) return;
  time_ += dt;
  // At 10 frames per second with 8 cells, 1.25 seconds gives 12.5, cut to 12, which wraps to cell
  // 4.
  const float frames = time_ * framesPerSecond_;
  // A time that ran backwards or out of range shows the first cell rather than one outside the atlas.
  frame_ = std::isfinite(frames) && frames >= 0.0 ? static_cast<int>(std::fmod(std::trunc(static_cast<double>(frames)), frameCount_)) : 0;
  if (playOnce_ && frames >= frameCount_ - 1) finished_ = true;
}

int CNAnimatedTexture::CellShown() {
  // A long step may have wrapped past the end: 9.2 frames over 8 cells stores cell 1, but a
  // finished run has to show cell 7.
  if (finished_) frame_ = frameCount_ - 1;
  return frame_;
}

void CNAnimatedTexture::ApplyGui(const ScreenVertex* source, ScreenVertex* destination, int count) {
  const int cell = CellShown();
  for (int i = 0; i < count; ++i) {
    destination[i].u = source[i].u * uScale_ + uOffsets_[cell];
    destination[i].v = source[i].v * vScale_ + vOffsets_[cell];
  }
}

void CNAnimatedTexture::Apply(const ObjectVertex* source, ObjectVertex* destination, int count) {
  const int cell = CellShown();
  for (int i = 0; i < count; ++i) {
    destination[i].u0 = source[i].u0 * uScale_ + uOffsets_[cell];
    destination[i].v0 = source[i].v0 * vScale_ + vOffsets_[cell];
  }
}
