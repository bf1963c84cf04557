// The 3D tier: placing a mesh tree, a particle system's update with its quads, and the box test.
// Goals: a 10,000-vertex tree placed under 0.1 ms; 5,000 particles with tails updated and built
// under 1 ms; CNOBB::IntersectsBox at least 20 million tests a second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/NOBB.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NParticleSystem.h"
#include "tools/harness/AllocationCounter.h"
#include "tools/scene3d/MeshFileWriter.h"

namespace {

// Ten nodes of 1,024 vertices (31 x 31 grids): a root with three children, each with two of its own.
std::unique_ptr<CNGameObject> MeshTree() {
  auto object = std::make_unique<CNGameObject>("tree");
  const MeshNodeSpec grid = GridMesh("node", 31, 4.0f, 0xFFFFFFFFu);
  CN3DObject* root = object->CreateObject("root", grid.vertices, grid.indices, nullptr, nullptr);
  for (int c = 0; c < 3; ++c) {
    CN3DObject* child = object->CreateObject("child", grid.vertices, grid.indices, nullptr, &root->GetChildren());
    child->SetLocalMatrix(MatrixTranslation(static_cast<float>(c) * 5.0f, 0, 0));
    for (int g = 0; g < 2; ++g) {
      object->CreateObject("grandchild", grid.vertices, grid.indices, nullptr, &child->GetChildren())
          ->SetLocalMatrix(MatrixTranslation(0, static_cast<float>(g) * 5.0f, 0));
    }
  }
  return object;
}

void PlaceMeshTree(benchmark::State& state) {
  const std::unique_ptr<CNGameObject> object = MeshTree();
  float angle = 0;
  allocations::StartCounting();
  for (auto _ : state) {
    angle += 0.01f;
    object->SetWorldMatrix(MatrixMultiply(MatrixRotationYawPitchRoll(angle, 0.3f, 0), MatrixTranslation(1, 2, 3)));
    benchmark::DoNotOptimize(object->GetBounds());
  }
  state.counters["allocations"] = static_cast<double>(allocations::StopCounting());
  state.counters["vertices"] = 10 * 1024;
}
BENCHMARK(PlaceMeshTree)->Unit(benchmark::kMicrosecond);

void ParticlesWithTails(benchmark::State& state) {
  ParticleSettings s;
  s.emitDirection = {0, 3, 0};
  s.gravity = {0, -1, 0};
  s.wind = {0.1f, 0, 0};
  s.coneAngle = 60;
  s.perSecond = 100000;
  s.emitCount = 5000;
  s.timeToLive = 1e6f;
  s.tail = 2;
  s.frames = 4;
  s.types = 2;
  CNGameObject object("particles");
  auto system = std::make_unique<CNParticleSystem>("sparks", s);
  system->SetBox(CNOBB({0, 0, 0, 1}, {0, 0, 0, 1}));
  CNParticleSystem* sparks = system.get();
  object.AddObject(std::move(system));
  ElapsedTime = 0;
  while (sparks->GetParticleCount() < 5000) {
    ElapsedTime += 0.1f;
    sparks->Update(0.1f);
  }
  allocations::StartCounting();
  for (auto _ : state) {
    ElapsedTime += 1.0f / 60;
    sparks->Update(1.0f / 60);
    benchmark::DoNotOptimize(sparks->GetVertices());
  }
  state.counters["allocations"] = static_cast<double>(allocations::StopCounting());
  state.counters["particles"] = sparks->GetParticleCount();
  state.counters["vertices"] = sparks->GetVertexCount();
}
BENCHMARK(ParticlesWithTails)->Unit(benchmark::kMicrosecond);

// Boxes turned and scattered so that about a third of the pairs have touching bounds.
std::vector<CNOBB> Boxes(float spread) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-spread, spread), size(0.5f, 2.0f), turn(-3.14f, 3.14f);
  std::vector<CNOBB> boxes;
  for (int i = 0; i < 1024; ++i) {
    CNOBB box({0, 0, 0, 1}, {size(random), size(random), size(random), 1});
    box.Rotate({turn(random), turn(random), turn(random)});
    box.Transform(MatrixTranslation(place(random), place(random), place(random)));
    boxes.push_back(box);
  }
  return boxes;
}

void IntersectsBox(benchmark::State& state) {
  const std::vector<CNOBB> boxes = Boxes(static_cast<float>(state.range(0)));
  std::size_t i = 0, hits = 0, tests = 0;
  for (auto _ : state) {
    for (int k = 0; k < 64; ++k, ++tests) {
      hits += boxes[i & 1023].IntersectsBox(boxes[(i * 7 + 3) & 1023]) ? 1 : 0;
      ++i;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(tests));
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(tests);
}
// Spread 6: most bounds overlap and the separating axes decide; spread 30: most are told apart by
// their bounds, as in a scene.
BENCHMARK(IntersectsBox)->Arg(6)->Arg(30);

}  // namespace

BENCHMARK_MAIN();
