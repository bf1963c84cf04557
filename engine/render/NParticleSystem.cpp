/*
 * Runs a particle emitter: Update emits what is due, moves and ages the particles, refits the
 * bounds and has BuildQuads turn the survivors into camera-facing quads. Particles sit in one pool
 * and are chained by index, either in the live list from head_ or in the free list from free_;
 * both use the same next field, so a slot belongs to one list at a time. The vertex and index
 * counts follow particleCount_ through UpdateCounts, which must run before BuildQuads sizes its
 * buffers. SetParentMatrix supplies the placement that the next Update emits from.
 */
#include "engine/render/NParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AppState.h"
#include "engine/core/TextHelpers.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NGraphics.h"
#include "platform/random/Random.h"

namespace {

constexpr float kDegrees = 3.1415927f / 180.0f;
constexpr std::uint16_t kQuadIndices[6] = {0, 2, 1, 0, 3, 2};
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;

}  // namespace

CNParticleSystem::CNParticleSystem(const std::string& name, const ParticleSettings& settings)
    : CN3DObject(name), settings_(settings) {
  // An atlas has at least one column and one row; a cone of at least 2 degrees.
  settings_.frames = std::max(settings_.frames, 1);
  settings_.types = std::max(settings_.types, 1);
  // Update takes a random number modulo half the cone angle; an angle below 2 would make that half
  // 0 and divide by zero.
  settings_.coneAngle = std::max(settings_.coneAngle, 2);
  settings_.tail = std::max(settings_.tail, 0);
  position_ = settings_.position;
  velocity_ = settings_.velocity;
  wind_ = settings_.wind;
  gravity_ = settings_.gravity;
  endless_ = settings_.emitCount == -1;
  remainingEmissions_ = settings_.emitCount;
  // Counting starts at creation, so the time that passed before does not cause a burst.
  lastEmission_ = ElapsedTime;
  const float s = settings_.scale;
  // The size of one atlas cell: 4 frames and 2 types give u = 0.25 and v = 0.5. The corners
  // describe the first cell, turned a quarter (u runs down the quad, v from right to left), and
  // BuildQuads shifts them to the wanted cell.
  const float u = 1.0f / static_cast<float>(settings_.frames);
  const float v = 1.0f / static_cast<float>(settings_.types);
  const float corners[4][4] = {{-s, s, 0, v}, {-s, -s, u, v}, {s, -s, u, 0}, {s, s, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    quadCorners_[k] = {corners[k][0], corners[k][1], 0, 1, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu,
                       corners[k][2], corners[k][3], 0, 0};
  }
  SetEmitDirection(settings_.emitDirection);
}

void CNParticleSystem::SetParentMatrix(const Matrix& parent) {
  StoreParent(parent);
  emitterMatrix_ = MatrixMultiply(GetLocalMatrix(), parent);
}

std::unique_ptr<CN3DObject> CNParticleSystem::Clone() {
  auto clone = std::make_unique<CNParticleSystem>(GetName(), settings_);
  CopyInto(*clone);
  return clone;
}

// A particle costs one quad plus one for each tail copy: with a tail of 3 that is 16 vertices, so
// the cap is a sixteenth of kMaxFrameVertices.
int CNParticleSystem::GetParticleCap() const {
  return static_cast<int>(kMaxFrameVertices) / (kVerticesPerQuad * (settings_.tail + 1));
}

void CNParticleSystem::UpdateCounts() {
  const int quads = (settings_.tail + 1) * particleCount_;
  SetCounts(quads * kVerticesPerQuad, quads * kIndicesPerQuad);
}

void CNParticleSystem::Emit(const Vector3& p, const Vector3& v) {
  if (particleCount_ >= GetParticleCap()) return;
  // A free slot is taken first; the pool grows only when there is none.
  int slot = free_;
  if (slot >= 0) {
    free_ = pool_[slot].next;
  } else {
    slot = static_cast<int>(pool_.size());
    pool_.emplace_back();
  }
  // Taken after emplace_back, which may move the pool and would leave an earlier reference
  // dangling.
  Particle& particle = pool_[slot];
  particle.position = particle.startPosition = p;
  particle.velocity = particle.startVelocity = v + velocity_;
  particle.birthTime = ElapsedTime;
  particle.life = 1.0f;
  particle.row = platform::Rand() % settings_.types;
  // Goes in at the head, which keeps the live list newest first.
  particle.next = head_;
  head_ = slot;
  ++particleCount_;
  UpdateCounts();
}

// Finds the rotation that carries +z, the axis of the cone in Update, onto the direction. The axis
// is z cross n and the angle the arc cosine of n.z: (5, 0, 0) gives the y axis and 90 degrees. The
// length 5 stays in emitDirection_, where Update reads it as the speed.
void CNParticleSystem::SetEmitDirection(const Vector3& direction) {
  emitDirection_ = direction;
  const Vector3 n = Vec3Normalize(direction);
  const Vector3 axis{-n.y, n.x, 0};
  if (Vec3Dot(axis, axis) > 0.0f) {
    emitterRotation_ = MatrixRotationAxis(axis, SafeAcos(n.z));
  } else {
    // Along +z (or no direction at all) nothing turns; along -z a half turn about x.
    emitterRotation_ = n.z < 0.0f ? MatrixRotationX(3.1415927f) : MatrixIdentity();
  }
}

void CNParticleSystem::SetEmitCount(int count) {
  remainingEmissions_ = count;
  endless_ = count == -1;
}

// Uses particlesToEmit, not the emitCount the system started with; -1 makes it endless.
void CNParticleSystem::RestartEmission() { SetEmitCount(settings_.particlesToEmit); }

void CNParticleSystem::FreeAll() {
  while (head_ >= 0) {
    // The link must be saved before the next line reuses it for the free list. The pool keeps its
    // memory.
    const int next = pool_[head_].next;
    pool_[head_].next = free_;
    free_ = head_;
    head_ = next;
  }
  particleCount_ = 0;
  UpdateCounts();
}

void CNParticleSystem::Reset() {
  position_ = velocity_ = wind_ = emitDirection_ = {};
  lastEmission_ = ElapsedTime;
  remainingEmissions_ = 0;
  FreeAll();
  // Emptying the buffers makes the next BuildQuads with live particles size them afresh.
  WorldVertices().clear();
  Indices().clear();
}

void CNParticleSystem::Update(float dt) {
  const float now = ElapsedTime;
  // Whole particles due since the last emission. The time moves on only when at least one is due,
  // so slow rates still add up: at 20 per second and frames of 0.016 s the product is 0.32, 0.64,
  // 0.96, then 1.28, and the fourth frame emits one.
  int emissions = static_cast<int>((now - lastEmission_) * static_cast<float>(settings_.perSecond));
  if (emissions >= 1) lastEmission_ = now;
  // More than the cap could never live at once.
  emissions = std::min(emissions, GetParticleCap());

  position_ = position_ + velocity_ * dt;
  const Vector3 origin = Vec3TransformCoord(position_, emitterMatrix_);
  const int halfCone = settings_.coneAngle / 2;
  const float speed = Vec3Length(emitDirection_);
  for (int e = 0; e < emissions; ++e) {
    // endless_ is tested first, so the countdown below does not stop an endless emitter.
    if (!endless_ && remainingEmissions_ < 1) continue;
    // Whole degrees: a cone of 30 gives 0 to 14 from the axis, and the azimuth runs from 0 to 359.
    const float polar = static_cast<float>(platform::Rand() % halfCone) * kDegrees;
    const float azimuth = static_cast<float>((platform::Rand() % 3600) / 10) * kDegrees;
    const Vector4 local{std::cos(azimuth) * std::sin(polar) * speed, std::sin(azimuth) * std::sin(polar) * speed,
                        std::cos(polar) * speed, 1.0f};
    // The vector has the length of emitDirection_ and is turned from +z towards it. Only the
    // origin goes through emitterMatrix_, so a turned parent does not turn the velocity.
    Emit(origin, XYZ(Vec4Transform(local, emitterRotation_)));
    --remainingEmissions_;
  }

  // Starting at the origin keeps the emission point inside the bounds and gives an empty system a
  // valid point box.
  Vector3 low = origin, high = origin;
  const Vector3 fall = gravity_ * dt;
  // Points at the index that leads to the current particle, either head_ or the previous
  // particle's next, so a dead one is unlinked without a special case for the head. The loop must
  // not grow pool_, or this pointer would dangle.
  int* link = &head_;
  while (*link >= 0) {
    Particle& particle = pool_[*link];
    // Half the velocity change gives the exact path under constant gravity: from rest with -10 and
    // dt 0.1, fall is -1 and the step is -0.05. The velocity is updated only afterwards because
    // this formula needs the old one.
    particle.position = particle.position + (particle.velocity + wind_ + fall * 0.5f) * dt;
    particle.velocity = particle.velocity + fall;
    const Vector3& p = particle.position;
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    const float age = now - particle.birthTime;
    if (age >= settings_.timeToLive) {
      const int dead = *link;
      *link = particle.next;
      particle.next = free_;
      free_ = dead;
      --particleCount_;
      continue;
    }
    // Dead particles have left above, so life stays greater than 0; an age of 1 out of 4 gives
    // 0.75.
    particle.life = 1.0f - age / settings_.timeToLive;
    link = &particle.next;
  }
  UpdateCounts();

  if (Boxes().empty()) Boxes().emplace_back();
  const Vector3 half = (high - low) * 0.5f;
  const Vector3 centre = low + half;
  Boxes().front().Set({centre.x, centre.y, centre.z, 1}, {half.x, half.y, half.z, 1});
  SetMergedBox(Boxes().front());
  if (GetOwner()) GetOwner()->RecomputeBounds();
  BuildQuads(Graphics.GetInverseView());
}

void CNParticleSystem::BuildQuads(const Matrix& inverseView) {
  if (particleCount_ == 0) return;
  std::vector<ObjectVertex>& vertices = WorldVertices();
  std::vector<std::uint16_t>& indices = Indices();
  // Buffers only grow here. After particles die they hold stale quads at the end, and the counts
  // from UpdateCounts tell how much is in use.
  if (vertices.size() < static_cast<std::size_t>(GetVertexCount())) {
    vertices.resize(static_cast<std::size_t>(GetVertexCount()));
    indices.resize(static_cast<std::size_t>(GetIndexCount()));
  }
  // The quad's corners turned to face the camera; only the translation differs between quads.
  const float(*m)[4] = inverseView.m;
  Vector3 offsets[4];
  for (int k = 0; k < 4; ++k) {
    const ObjectVertex& c = quadCorners_[k];
    offsets[k] = {c.x * m[0][0] + c.y * m[1][0] + c.z * m[2][0], c.x * m[0][1] + c.y * m[1][1] + c.z * m[2][1],
                  c.x * m[0][2] + c.y * m[1][2] + c.z * m[2][2]};
  }
  const Vector3 ownerPosition = GetOwner() ? GetOwner()->GetPosition() : Vector3{};
  const int tail = settings_.tail;
  const float frames = static_cast<float>(settings_.frames);
  const float types = static_cast<float>(settings_.types);
  ObjectVertex* out = vertices.data();
  std::uint16_t* outIndices = indices.data();
  std::uint16_t first = 0;
  auto quad = [&](const Vector3& at, std::uint32_t colour, float du, float dv) {
    for (int k = 0; k < 4; ++k) {
      ObjectVertex& v = out[k];
      v = quadCorners_[k];
      v.x = offsets[k].x + at.x;
      v.y = offsets[k].y + at.y;
      v.z = offsets[k].z + at.z;
      v.diffuse = colour;
      v.u0 += du;
      v.v0 += dv;
    }
    for (int k = 0; k < kIndicesPerQuad; ++k) outIndices[k] = static_cast<std::uint16_t>(kQuadIndices[k] + first);
    out += kVerticesPerQuad;
    outIndices += kIndicesPerQuad;
    first = static_cast<std::uint16_t>(first + kVerticesPerQuad);
  };
  for (int index = head_; index >= 0; index = pool_[index].next) {
    const Particle& particle = pool_[index];
    const float life = particle.life;
    // Life is cut into ten steps and these are spread over the columns. With 4 frames and life
    // 0.45 the step is 5, 5 * 4 / 10 gives column 2, and du is 0.5. With more than ten frames some
    // columns are skipped.
    const int step = static_cast<int>(10.0f * (1.0f - life));
    const float du = std::floor(static_cast<float>(step) * frames / 10.0f) / frames;
    const float dv = static_cast<float>(particle.row) / types;
    const std::uint32_t alpha = static_cast<std::uint32_t>(life * 255.0f);
    // The colour is a bit mask, not a factor: an alpha of 0xFF in settings_.colour lets the fading
    // alpha through whole, while 0x80 keeps only its top bit.
    quad(particle.position, ((alpha << 24) | 0x00FFFFFFu) & settings_.colour, du, dv);
    // A particle at the owner's position has no direction to trail in: its tail stays on it.
    const Vector3 spacing = Vec3Normalize(particle.position - ownerPosition) * settings_.scale;
    for (int j = 1; j <= tail; ++j) {
      // With a tail of 3 the copies get 0.75, 0.5 and 0.25 of the particle's alpha; dividing by
      // tail + 1 keeps the last one above 0.
      const float fade = 1.0f - static_cast<float>(j) / static_cast<float>(tail + 1);
      const std::uint32_t tailAlpha = static_cast<std::uint32_t>(fade * life * 255.0f);
      quad(particle.position - spacing * static_cast<float>(j), ((tailAlpha << 24) | 0x00FFFFFFu) & settings_.colour,
           du, dv);
    }
  }
}

// The pointers lead into the pool, so a later Emit that grows it invalidates them.
std::vector<const CNParticleSystem::Particle*> CNParticleSystem::GetParticles() const {
  std::vector<const Particle*> particles;
  for (int index = head_; index >= 0; index = pool_[index].next) particles.push_back(&pool_[index]);
  return particles;
}
