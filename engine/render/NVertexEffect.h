#pragma once
// Vertex effects: animate the texture coordinates (and the fade alpha) of a window's or node's vertices.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ObjectVertex.h"
#include "engine/render/ScreenVertex.h"

class CNVertexEffect {
 public:
  CNVertexEffect(std::string name, std::vector<std::string> parameters)
      : name_(std::move(name)), parameters_(std::move(parameters)) {}
  virtual ~CNVertexEffect() = default;

  virtual void Update(float dt) = 0;
  // Source and destination may be the same array.
  virtual void ApplyGui(const ScreenVertex* source, ScreenVertex* destination, int count) = 0;
  virtual void Apply(const ObjectVertex* source, ObjectVertex* destination, int count) = 0;

  const std::string& GetName() const { return name_; }
  const std::vector<std::string>& GetParameters() const { return parameters_; }

 private:
  std::string name_;
  std::vector<std::string> parameters_;
};

// "movingtex" (u speed, v speed) or "anim" (columns, rows, frames per second), the name compared without
// regard to case; null for another name, too few parameters or an unusable atlas.
std::unique_ptr<CNVertexEffect> CreateVertexEffect(const std::string& name, const std::vector<std::string>& parameters);
