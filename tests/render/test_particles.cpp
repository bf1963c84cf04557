// Particle systems: emission counts and limits, motion, ageing, the atlas cell and fade of each
// quad, tails, reset and the cap that keeps a system's quads within 16-bit indices.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AppState.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NParticleSystem.h"
#include "tests/render/SceneFixture.h"

namespace {

// Steps particle systems by hand, without drawing, and checks the particles, vertices and indices
// they hold afterwards. A test fills a ParticleSettings, has Make file a system in object_,
// advances it with Step and reads the system back. Time is held twice, in the global ElapsedTime
// and in the dt given to Update, and Step moves both by the same amount. Systems made in a loop
// stay filed in object_ until the test ends, but Step updates just the one it is given.
class ParticleTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The clock is zeroed before Make builds a system, so each test's ages count from a known
    // start.
    ElapsedTime = 0;
  }
  // A system filed in its own object, as the object reader files one.
  CNParticleSystem* Make(const ParticleSettings& settings) {
    auto system = std::make_unique<CNParticleSystem>("p", settings);
    // A point at the origin, with no extent of its own: whatever size the box has after a step
    // comes from the particles.
    system->SetBox(CNOBB({0, 0, 0, 1}, {0, 0, 0, 1}));
    // Taken before the move, which empties the unique_ptr. object_ owns the system, so the pointer
    // is good for the whole test.
    CNParticleSystem* raw = system.get();
    object_.AddObject(std::move(system));
    return raw;
  }
  void Step(CNParticleSystem* system, float dt) {
    // The clock moves first, so during Update it already reads the end of the frame.
    ElapsedTime += dt;
    system->Update(dt);
  }
  CNGameObject object_{"particles"};
};

TEST_F(ParticleTest, EmissionCountsFollowTheRateAndTheEmitCount) {
  struct Case {
    const char* what;
    int perSecond, emitCount;
    float dt;
    int frames, expected;
  };
  // Emission is counted in whole particles: 10 a second over 0.25 s is 2.5, and four frames give
  // 8, not the 10 that carrying the halves over would give. An emit count of 3 cuts off a frame
  // that would yield 10, and -1 sets no limit.
  const Case cases[] = {
      {"2.5 a frame is 2", 10, -1, 0.25f, 4, 8},
      {"emit count 3 stops the emitter", 100, 3, 0.1f, 5, 3},
      {"endless", 100, -1, 0.1f, 5, 50},
      {"no rate", 0, -1, 0.1f, 5, 0},
  };
  for (const Case& c : cases) {
    ParticleSettings s;
    s.perSecond = c.perSecond;
    s.emitCount = c.emitCount;
    // Longer than the longest case, which lasts one second, so no death disturbs the count.
    s.timeToLive = 100;
    s.emitDirection = {0, 1, 0};
    CNParticleSystem* system = Make(s);
    for (int f = 0; f < c.frames; ++f) Step(system, c.dt);
    EXPECT_EQ(system->GetParticleCount(), c.expected) << c.what;
    EXPECT_EQ(system->GetVertexCount(), 4 * c.expected) << c.what;
    EXPECT_EQ(system->GetIndexCount(), 6 * c.expected) << c.what;
  }
}

TEST_F(ParticleTest, ParticlesMoveWithWindAndGravityAndDieAtTheirTimeToLive) {
  ParticleSettings s;
  s.emitDirection = {0, 2, 0};
  s.wind = {1, 0, 0};
  s.gravity = {0, -4, 0};
  s.coneAngle = 1;  // raised to 2: every particle leaves straight along the emit direction
  s.timeToLive = 1.0f;
  // 4 a second over a 0.25 s frame is exactly one particle.
  s.perSecond = 4;
  s.emitCount = 1;
  CNParticleSystem* system = Make(s);
  Step(system, 0.25f);
  ASSERT_EQ(system->GetParticleCount(), 1);
  // Born this frame and moved by it: (v + wind + g dt / 2) dt with g dt = -1.
  const CNParticleSystem::Particle& p = *system->GetParticles().front();
  EXPECT_NEAR(p.position.x, 0.25f, 1e-5f);
  EXPECT_NEAR(p.position.y, (2 - 0.5f) * 0.25f, 1e-5f);
  EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f) << "wind never enters the velocity";
  // The velocity takes the whole g dt, 2 - 4 * 0.25 = 1, where the position used half of it.
  EXPECT_NEAR(p.velocity.y, 1.0f, 1e-5f);
  EXPECT_NEAR(system->GetBox().GetMax().y, p.position.y, 1e-5f) << "the box holds the particle";
  EXPECT_NEAR(object_.GetBounds().GetMax().y, p.position.y, 1e-5f) << "so do the owner's bounds";
  // Life is the share of the time to live still left. The age starts at the end of the birth
  // frame: 0.5 s later it is 1 - 0.5 = 0.5, without the first 0.25 s.
  Step(system, 0.5f);
  EXPECT_NEAR(system->GetParticles().front()->life, 0.5f, 1e-5f);
  Step(system, 0.5f);
  EXPECT_EQ(system->GetParticleCount(), 0) << "an age equal to the time to live removes it";
  EXPECT_EQ(system->GetVertexCount(), 0);
}

TEST_F(ParticleTest, EachQuadShowsItsAtlasCellAndFadesWithItsLifeAlongItsTail) {
  ParticleSettings s;
  s.frames = 4;
  s.types = 2;
  s.tail = 2;
  s.timeToLive = 1.0f;
  s.perSecond = 1;
  s.emitCount = 1;
  s.emitDirection = {0, 0, 0};  // no direction and no speed: the particle stays at the owner
  s.colour = 0xFFFFFFFFu;
  CNParticleSystem* system = Make(s);
  Step(system, 1.0f);
  ASSERT_EQ(system->GetParticleCount(), 1);
  // A tail of 2 adds two quads behind the particle's own: 3 * 4 vertices and 3 * 6 indices.
  EXPECT_EQ(system->GetVertexCount(), 12);
  EXPECT_EQ(system->GetIndexCount(), 18);
  // The settings don't fix which of the two rows a particle gets, so the row is read back; its v
  // is 0 or 0.5.
  const int row = system->GetParticles().front()->row;
  auto check = [&](int quad, float u, std::uint32_t alpha) {
    const ObjectVertex& corner3 = system->GetVertices()[quad * 4 + 3];  // template u 0, v 0
    EXPECT_NEAR(corner3.u0, u, 1e-6f) << "quad " << quad;
    EXPECT_NEAR(corner3.v0, row / 2.0f, 1e-6f) << "quad " << quad;
    EXPECT_EQ(corner3.diffuse >> 24, alpha) << "quad " << quad;
    // A particle at rest has a direction of length zero, and dividing by that length would leave
    // NaN in the corners.
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(std::isnan(system->GetVertices()[quad * 4 + k].x)) << "quad " << quad;
  };
  check(0, 0.0f, 255);
  Step(system, 0.45f);  // life 0.55: ten steps of life, four columns: column 1
  const float life = system->GetParticles().front()->life;
  ASSERT_NEAR(life, 0.55f, 1e-5f);
  check(0, 0.25f, static_cast<std::uint32_t>(life * 255.0f));
  // The fade falls by a third per tail quad on top of the life: 0.55 * 255 gives 140, then 93,
  // then 46, each cut to a whole number.
  check(1, 0.25f, static_cast<std::uint32_t>(2.0f / 3.0f * life * 255.0f));
  check(2, 0.25f, static_cast<std::uint32_t>(1.0f / 3.0f * life * 255.0f));
  const std::uint16_t* indices = system->GetIndices();
  // The pattern 0 2 1, 0 3 2 moved up by the four vertices of the first quad.
  const std::uint16_t second[6] = {4, 6, 5, 4, 7, 6};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(indices[6 + k], second[k]);
}

TEST_F(ParticleTest, TheColourMaskAndTheCameraShapeTheQuads) {
  ParticleSettings s;
  s.colour = 0x80FF0000u;
  s.scale = 0.5f;
  s.emitCount = 1;
  s.perSecond = 1;
  s.timeToLive = 10;
  s.emitDirection = {0, 0, 0};
  s.position = {3, 0, 0};
  CNParticleSystem* system = Make(s);
  // The particle is newborn, so its life is 1 and the colour's own alpha 0x80 comes through
  // unfaded.
  Step(system, 1.0f);
  const ObjectVertex* v = system->GetVertices();
  EXPECT_EQ(v[0].diffuse, 0x80FF0000u);
  // The camera looks along +z: the quad lies in x and y round the particle.
  EXPECT_NEAR(v[0].x, 2.5f, 1e-5f);
  EXPECT_NEAR(v[0].y, 0.5f, 1e-5f);
  // The scale is half the quad's width: 3 - 0.5 to 3 + 0.5.
  EXPECT_NEAR(v[2].x, 3.5f, 1e-5f);
  EXPECT_NEAR(v[2].z, 0.0f, 1e-5f);
}

TEST_F(ParticleTest, ResetEmptiesTheSystemAndTheCapHoldsFloods) {
  ParticleSettings s;
  s.perSecond = 100000;
  s.emitCount = 1 << 20;
  s.timeToLive = 100;
  s.tail = 3;
  s.emitDirection = {0, 0, -1};
  CNParticleSystem* system = Make(s);
  // 50000 are asked for each frame. With a tail of 3 a particle takes 16 vertices, so 65536 / 16 =
  // 4096 fit.
  for (int f = 0; f < 3; ++f) Step(system, 0.5f);
  EXPECT_EQ(system->GetParticleCount(), system->GetParticleCap());
  EXPECT_LE(system->GetVertexCount(), 65536);
  system->Reset();
  EXPECT_EQ(system->GetParticleCount(), 0);
  EXPECT_EQ(system->GetVertexCount(), 0);
  EXPECT_EQ(system->GetIndexCount(), 0);
  Step(system, 0.5f);
  EXPECT_EQ(system->GetParticleCount(), 0) << "a reset emitter emits nothing";
  system->RestartEmission();
  Step(system, 0.5f);
  EXPECT_EQ(system->GetParticleCount(), 50);
}

TEST_F(ParticleTest, ParticlesLeaveAlongTheEmitDirectionInsideTheCone) {
  struct Case {
    Vector3 direction;
    int cone;
  };
  for (const Case& c : {Case{{0, 0, 1}, 2}, Case{{0, 0, -2}, 2}, Case{{3, 0, 0}, 0}, Case{{0, 1, 1}, 60}}) {
    ParticleSettings s;
    s.emitDirection = c.direction;
    s.coneAngle = c.cone;
    s.perSecond = 20;
    s.timeToLive = 10;
    // 20 particles are born in the one step, so each case checks 20 directions.
    CNParticleSystem* system = Make(s);
    Step(system, 1.0f);
    const Vector3 want = Vec3Normalize(c.direction);
    for (const CNParticleSystem::Particle* p : system->GetParticles()) {
      // The velocity at launch is read, since gravity may change the current one. Its length is
      // the speed, taken from the length of the emit direction: 2 for {0, 0, -2}.
      const Vector3 v = p->startVelocity;
      EXPECT_NEAR(Vec3Length(v), Vec3Length(c.direction), 1e-4f);
      const float cosine = Vec3Dot(Vec3Normalize(v), want);
      // The cone angle is the full opening, so a particle strays by at most half of it: 30 degrees
      // for 60.
      EXPECT_GE(cosine, std::cos((c.cone / 2) * 3.1415927f / 180.0f) - 1e-4f) << c.cone;
    }
  }
}

}  // namespace
