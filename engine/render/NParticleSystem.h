#pragma once
// An emitter node: particles leave the emission point in a cone about the emit direction, move with
// wind and gravity, walk along a row of a texture atlas as they age, fade and die; each is drawn as a
// camera-facing quad with an optional tail of fainter copies towards the scene object's position.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/N3DObject.h"

struct ParticleSettings {
  Vector3 position;
  Vector3 velocity;
  Vector3 emitDirection;  // its length is the emission speed
  Vector3 wind;
  Vector3 gravity;
  float scale = 1.0f;  // half the quad size and the tail spacing
  int perSecond = 1;
  float timeToLive = 1.0f;
  int coneAngle = 0;  // degrees; raised to 2
  int frames = 1;     // atlas columns
  int types = 1;      // atlas rows
  std::uint32_t colour = 0xFFFFFFFFu;
  int emitCount = -1;  // -1: endless
  int particlesToEmit = 50;
  int tail = 0;
};

class CNParticleSystem : public CN3DObject {
 public:
  CNParticleSystem(const std::string& name, const ParticleSettings& settings);

  // Keeps local x parent as the emitter's placement; particles live in world space.
  void SetParentMatrix(const Matrix& parent) override;
  // Emission, motion, ageing, the bounds box (and the owner's bounds), then the quads.
  void Update(float dt) override;
  // A system of the same settings, without particles.
  std::unique_ptr<CN3DObject> Clone() override;

  // Adds one particle at p with velocity v plus the system's own; refused beyond the cap.
  void Emit(const Vector3& p, const Vector3& v);
  void SetEmitDirection(const Vector3& direction);
  void SetEmitCount(int count);
  void RestartEmission();
  // Zeroes the emitter's motion, direction and remaining emissions and frees every particle (an
  // endless emitter goes on emitting, at no speed).
  void Reset();
  void BuildQuads(const Matrix& inverseView);

  int GetParticleCount() const { return particleCount_; }
  // At most this many particles live at once, so that their quads stay within 16-bit indices.
  int GetParticleCap() const;

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 startPosition;
    Vector3 startVelocity;
    float birthTime = 0;
    float life = 1;  // the remaining fraction of its life
    int row = 0;     // atlas row
    int next = -1;   // the next older particle, or -1
  };
  // Newest first, for tests.
  std::vector<const Particle*> GetParticles() const;

 private:
  void UpdateCounts();
  void FreeAll();

  ParticleSettings settings_;
  // Particles live in a pool linked by index: dead ones wait in the free list, so a steady system
  // allocates nothing.
  std::vector<Particle> pool_;
  int head_ = -1;
  int free_ = -1;
  Vector3 position_;
  Vector3 velocity_;
  Vector3 wind_;
  Vector3 gravity_;
  Vector3 emitDirection_;
  float lastEmission_ = 0;
  ObjectVertex quadCorners_[4];
  int particleCount_ = 0;
  int remainingEmissions_ = 0;
  bool endless_ = false;
  Matrix emitterRotation_ = MatrixIdentity();
  Matrix emitterMatrix_ = MatrixIdentity();
};
