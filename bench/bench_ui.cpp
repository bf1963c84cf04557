// Interface costs: building a screen from its layout, printing wrapped text, and one frame of
// input plus a screen update.
#include <benchmark/benchmark.h>

#include "engine/core/StringTable.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NFont.h"
#include "engine/ui/NTextBox.h"
#include "tests/ui/InputFrames.h"
#include "tests/ui/ScreenFixture.h"

namespace {
// The screen is destroyed at the end of each pass, so the time covers tearing down the windows as
// well as loading them; the fixture is built once, outside the timing.
void LoadLayoutOf200Windows(benchmark::State& state) {
  StringTable["grid_text"] = "a few words";
  ScreenFixture fixture(200);
  for (auto _ : state) {
    std::unique_ptr<CNInterface> screen = fixture.Load();
    benchmark::DoNotOptimize(screen.get());
  }
}
BENCHMARK(LoadLayoutOf200Windows)->Unit(benchmark::kMillisecond);

void PrintWrappedText2000Glyphs(benchmark::State& state) {
  TempFolder folder;
  folder.Write("Data/Interface/Fonts/f.fnt", FontFile(4));
  CNTextBox box("text", 600, 460, "f", "", "", 0, true, false, 0.0f);
  (void)box.Init();
  box.SetPosition(20, 10);
  // The phrase has 34 characters, 27 of them not spaces, so the loop stops after 71 copies: 2,414
  // characters, 1,917 without spaces.
  std::string text;
  while (text.size() < 2400) text += "glyphs of wrapped text in the box ";
  box.SetText(text);
  for (auto _ : state) {
    box.Update(1.0f / 60.0f);
    (void)Graphics.Render();
  }
  // A glyph's quad is two triangles, hence six indices; the count is what the last frame left in
  // the font.
  state.counters["glyphs"] = static_cast<double>(box.GetCurrentFont()->GetIndexCount() / 6);
}
BENCHMARK(PrintWrappedText2000Glyphs)->Unit(benchmark::kMicrosecond);

void InputAndScreenFrameOf100Windows(benchmark::State& state) {
  StringTable["grid_text"] = "a few words";
  ScreenFixture fixture(100);
  std::unique_ptr<CNInterface> screen = fixture.Load();
  InputFrames frames;
  int i = 0;
  for (auto _ : state) {
    // The steps sum to zero every 20 frames across and 14 down, keeping the running sums within 0
    // to 400 and 0 to 210; the pair repeats after 140 frames.
    InputFrames::Move(i % 20 < 10 ? 40 : -40, i % 14 < 7 ? 30 : -30);
    ++i;
    CommandManager.Update();
    (void)frames.input.Update();
    screen->Update(1.0f / 60.0f);
    (void)Graphics.Render();
  }
}
BENCHMARK(InputAndScreenFrameOf100Windows)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
