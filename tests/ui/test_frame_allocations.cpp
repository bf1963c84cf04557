// The frame loop allocates nothing in steady state: input, a screen of windows, buttons and text
// boxes with the pointer moving over them, and the renderer's queues.
#include <gtest/gtest.h>

#include "engine/core/AppState.h"
#include "engine/core/StringTable.h"
#include "engine/render/NGraphics.h"
#include "tests/ui/InputFrames.h"
#include "tests/ui/ScreenFixture.h"
#include "tools/harness/AllocationCounter.h"

TEST(FrameAllocations, InputAndScreenFramesAllocateNothing) {
  StringTable["grid_text"] = "some words that wrap#and a second paragraph";
  ScreenFixture fixture(100);
  std::unique_ptr<CNInterface> screen = fixture.Load();
  InputFrames frames;
  auto frame = [&](int i) {
    // Across windows, buttons and text boxes, back and forth.
    InputFrames::Move(i % 20 < 10 ? 40 : -40, i % 14 < 7 ? 30 : -30);
    InputFrames::Button(0, i % 4 < 2);
    CommandManager.Update();
    EXPECT_EQ(frames.input.Update(), S_OK);
    EXPECT_EQ(screen->Update(1.0f / 60.0f), S_OK);
    EXPECT_EQ(Graphics.Render(), S_OK);
  };
  for (int i = 0; i < 200; ++i) frame(i);  // every path warmed up, every buffer at its size
  allocations::StartCounting();
  int hovers = 0;
  for (int i = 200; i < 260; ++i) {
    frame(i);
    if (std::vector<Command>* posts = CommandManager.Get("window")) hovers += static_cast<int>(posts->size());
  }
  EXPECT_EQ(allocations::StopCounting(), 0u);
  EXPECT_GT(hovers, 60);
}
