// The frame loop allocates nothing in steady state: input, a screen of windows, buttons and text
// boxes with the pointer moving over them, and the renderer's queues.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/AppState.h"
#include "engine/core/StringTable.h"
#include "engine/render/NGraphics.h"
#include "tests/ui/InputFrames.h"
#include "tests/ui/ScreenFixture.h"

namespace {
std::atomic<long> allocations{0};
}

// Counts every allocation of the process; the pair stays on malloc and free. The sanitizers bring
// allocators of their own, so there the frames are not counted.
#if !defined(__SANITIZE_ADDRESS__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

TEST(FrameAllocations, InputAndScreenFramesAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocations are counted without the sanitizers";
#endif
  StringTable["grid_text"] = "some words that wrap#and a second paragraph";
  ScreenFixture fixture(100);
  std::unique_ptr<CNInterface> screen = fixture.Load();
  InputFrames frames;
  auto frame = [&](int i) {
    // Across windows, buttons and text boxes, back and forth.
    InputFrames::Move(i % 20 < 10 ? 40 : -40, i % 14 < 7 ? 30 : -30);
    InputFrames::Button(0, i % 4 < 2);
    CommandManager.Update();
    frames.input.Update();
    screen->Update(1.0f / 60.0f);
    Graphics.Render();
  };
  for (int i = 0; i < 200; ++i) frame(i);  // every path warmed up, every buffer at its size
  const long before = allocations.load();
  int hovers = 0;
  for (int i = 200; i < 260; ++i) {
    frame(i);
    if (std::vector<Command>* posts = CommandManager.Get("window")) hovers += static_cast<int>(posts->size());
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(hovers, 60);
}
