// The renderer against SDL2's own renderer ("opengl", batching on) drawing the same seeded scene of
// quads: per frame clear, submit, finish, swap, without vertical sync. Submission counts the main
// thread's CPU time from the first call to the swap, so Mesa's vertex work on that thread counts
// for both; its rasteriser threads do not. Rounds alternate A B A B after
// a warm-up; each scenario reports the median and 95th percentile of the main thread's CPU time for
// submission and of the whole frame's wall time, draw calls, bytes uploaded, allocations of our path
// and how many pixels of the two read-back frames differ.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "platform/system/Window.h"
#include "tests/harness/AllocationCounter.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kTextures = 8;
constexpr int kTextureSide = 64;
constexpr int kWarmup = 5;
constexpr int kRounds = 40;

// The two blend modes both paths have: alpha blending and additive by alpha.
const char* const kEffects[2] = {"test_blend.fx", "test_add.fx"};
constexpr SDL_BlendMode kSdlBlend[2] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD};

struct Quad {
  int x, y, w, h;
  int tx, ty;
  std::uint32_t argb;
  int texture;
  int effect;
};

struct Scenario {
  const char* name;
  int count;
  int textures;     // textures drawn from, in random order
  int blendRun;     // 0: one blend mode; n: the mode alternates every n quads
  // Window side in texels (the quad covers one pixel less); sides of 3 and 33 put every pixel
  // centre inside a texel, so both paths sample the same texels.
  int size;
};

std::vector<Quad> MakeScene(const Scenario& s) {
  std::mt19937 random(1234);
  std::vector<Quad> quads(static_cast<std::size_t>(s.count));
  for (int i = 0; i < s.count; ++i) {
    Quad& q = quads[i];
    q.w = q.h = s.size;
    q.x = static_cast<int>(random() % (kWidth - s.size));
    q.y = static_cast<int>(random() % (kHeight - s.size));
    // Inside the texture: SDL refuses texture coordinates beyond 1.
    q.tx = static_cast<int>(random() % (kTextureSide - s.size));
    q.ty = static_cast<int>(random() % (kTextureSide - s.size));
    q.argb = 0x80000000u | (random() & 0x00FFFFFFu) | 0x40404040u;
    q.texture = s.textures > 1 ? static_cast<int>(random() % s.textures) : 0;
    q.effect = s.blendRun > 0 ? (i / s.blendRun) % 2 : 0;
  }
  return quads;
}

std::vector<std::uint8_t> TexturePixels(int k) {
  std::vector<std::uint8_t> rgba(kTextureSide * kTextureSide * 4);
  for (int y = 0; y < kTextureSide; ++y) {
    for (int x = 0; x < kTextureSide; ++x) {
      std::uint8_t* p = &rgba[(y * kTextureSide + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 4 + k * 30);
      p[1] = static_cast<std::uint8_t>(y * 4);
      p[2] = static_cast<std::uint8_t>(255 - k * 30);
      p[3] = static_cast<std::uint8_t>(((x + y + k) % 4) * 60 + 75);
    }
  }
  return rgba;
}

void WriteTga(const fs::path& path, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kTextureSide, 0, kTextureSide, 0, 32, 0x28};
  for (std::size_t i = 0; i < rgba.size(); i += 4) bytes.insert(bytes.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

double ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e9 + t.tv_nsec;
}

double WallNs() {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Samples {
  std::vector<double> submit, frame;
  std::vector<double> queue;  // our AddWindow calls alone
  static double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * (v.size() - 1))];
  }
};

// Our path: the windows the game would submit, drawn by CNGraphics.
class OurPath {
 public:
  explicit OurPath(const std::vector<Quad>& quads) {
    Graphics.GetDevice()->MakeCurrent();
    for (std::size_t i = 0; i < quads.size(); ++i) {
      const Quad& q = quads[i];
      auto w = std::make_unique<CNWindow>("q", q.w, q.h, q.tx, q.ty, kTextureSide, kTextureSide);
      w->SetEffect(kEffects[q.effect]);
      w->SetTexture("bench" + std::to_string(q.texture) + ".tga", 0);
      w->colour = q.argb;
      w->SetPosition(q.x, q.y);
      windows_.push_back(std::move(w));
    }
  }

  void Frame(Samples* samples, long* allocs) {
    Graphics.GetDevice()->MakeCurrent();
    const double wall = WallNs();
    allocations::StartCounting();
    const double cpu = ThreadCpuNs();
    for (auto& w : windows_) Graphics.AddWindow(w.get());
    samples->queue.push_back(ThreadCpuNs() - cpu);
    Graphics.Render();
    samples->submit.push_back(ThreadCpuNs() - cpu);
    *allocs = static_cast<long>(allocations::StopCounting());
    glFinish();
    samples->frame.push_back(WallNs() - wall);
  }

 private:
  std::vector<std::unique_ptr<CNWindow>> windows_;
};

// SDL's best case: one SDL_RenderGeometryRaw per run of equal texture and blend mode.
class SdlPath {
 public:
  SdlPath(SDL_Renderer* renderer, SDL_Texture* const* textures, const std::vector<Quad>& quads)
      : renderer_(renderer), textures_(textures), quads_(quads) {
    // The same pixels as a window quad: Direct3D's corners at -0.5 are GL's pixel edges.
    xy_.resize(quads.size() * 8);
    uv_.resize(quads.size() * 8);
    colours_.resize(quads.size() * 4);
    indices_.resize(quads.size() * 6);
    for (std::size_t i = 0; i < quads.size(); ++i) {
      const Quad& q = quads[i];
      const float l = q.x, r = q.x + q.w - 1.0f, t = q.y, b = q.y + q.h - 1.0f;
      const float u0 = static_cast<float>(q.tx) / kTextureSide, u1 = u0 + static_cast<float>(q.w) / kTextureSide;
      const float v0 = static_cast<float>(q.ty) / kTextureSide, v1 = v0 + static_cast<float>(q.h) / kTextureSide;
      const float xy[8] = {l, t, r, t, r, b, l, b}, uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
      std::copy(xy, xy + 8, &xy_[i * 8]);
      std::copy(uv, uv + 8, &uv_[i * 8]);
      const SDL_Color c{static_cast<Uint8>(q.argb >> 16), static_cast<Uint8>(q.argb >> 8), static_cast<Uint8>(q.argb),
                        static_cast<Uint8>(q.argb >> 24)};
      std::fill(&colours_[i * 4], &colours_[i * 4] + 4, c);
    }
    // Indices count from the first vertex of their run, which each call passes as its array.
    for (std::size_t start = 0; start < quads.size();) {
      const std::size_t end = RunEnd(start);
      for (std::size_t i = start; i < end; ++i) {
        const int local[6] = {0, 2, 1, 0, 3, 2};
        for (int k = 0; k < 6; ++k) indices_[i * 6 + k] = static_cast<int>((i - start) * 4) + local[k];
      }
      start = end;
    }
  }

  // The end of the run of equal texture and blend mode that starts at `start`.
  std::size_t RunEnd(std::size_t start) const {
    std::size_t end = start + 1;
    while (end < quads_.size() && quads_[end].texture == quads_[start].texture &&
           quads_[end].effect == quads_[start].effect) {
      ++end;
    }
    return end;
  }

  // `readBack`: the frame's pixels, read before the swap leaves the back buffer undefined.
  void Frame(Samples* samples, long* drawCalls, std::vector<std::uint32_t>* readBack = nullptr) {
    const double wall = WallNs();
    const double cpu = ThreadCpuNs();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    long calls = 0;
    for (std::size_t start = 0; start < quads_.size();) {
      const std::size_t end = RunEnd(start);
      SDL_Texture* texture = textures_[quads_[start].texture];
      SDL_SetTextureBlendMode(texture, kSdlBlend[quads_[start].effect]);
      SDL_RenderGeometryRaw(renderer_, texture, &xy_[start * 8], 8, &colours_[start * 4], sizeof(SDL_Color),
                            &uv_[start * 8], 8, static_cast<int>((end - start) * 4), &indices_[start * 6],
                            static_cast<int>((end - start) * 6), 4);
      ++calls;
      start = end;
    }
    SDL_RenderFlush(renderer_);
    glFinish();
    if (readBack) {
      readBack->resize(kWidth * kHeight);
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack->data(), kWidth * 4);
    }
    SDL_RenderPresent(renderer_);
    // Our Render presents too: both counts include the swap (waiting in glFinish takes no CPU time).
    samples->submit.push_back(ThreadCpuNs() - cpu);
    samples->frame.push_back(WallNs() - wall);
    *drawCalls = calls;
  }

  std::size_t BytesPerFrame() const {
    return quads_.size() * (4 * (8 + 8 + sizeof(SDL_Color)) + 6 * sizeof(int));
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* const* textures_;
  const std::vector<Quad>& quads_;
  std::vector<float> xy_, uv_;
  std::vector<SDL_Color> colours_;
  std::vector<int> indices_;
};

struct World {
  fs::path folder;
  HWND window = nullptr;
  SDL_Window* sdlWindow = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* textures[kTextures] = {};

  bool Open() {
    char pattern[] = "/tmp/bench-render-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    folder = pattern;
    const fs::path game = fs::canonical("/proc/self/exe").parent_path().parent_path() / "game" / "Data" / "Effects";
    fs::create_directories(folder / "Data" / "Textures");
    fs::copy(game, folder / "Data" / "Effects");
    for (int k = 0; k < kTextures; ++k) WriteTga(folder / "Data/Textures" / ("bench" + std::to_string(k) + ".tga"), TexturePixels(k));
    fs::current_path(folder);
    Config.ScreenWidth = kWidth;
    Config.ScreenHeight = kHeight;
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) { return platform::DefWindowProc(w, m, wp, lp); };
    windowClass.lpszClassName = "Bench";
    platform::RegisterClass(windowClass);
    window = platform::CreateWindow("Bench", "ours", WS_POPUP | WS_VISIBLE | WS_OVERLAPPEDWINDOW, kWidth, kHeight);
    if (!window || FAILED(Graphics.Init(window))) return false;
    Graphics.GetDevice()->SetPresentInterval(gpu::PresentInterval::Immediate);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    sdlWindow = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    renderer = sdlWindow ? SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) return false;
    SDL_RenderSetVSync(renderer, 0);
    for (int k = 0; k < kTextures; ++k) {
      textures[k] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kTextureSide, kTextureSide);
      const auto pixels = TexturePixels(k);
      SDL_UpdateTexture(textures[k], nullptr, pixels.data(), kTextureSide * 4);
      SDL_SetTextureScaleMode(textures[k], SDL_ScaleModeNearest);
    }
    return true;
  }

  void Close() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
    Graphics.Release();
    platform::CloseSystem();
    fs::current_path("/");
    fs::remove_all(folder);
  }
};

World* world = nullptr;

// Pixels whose colour differs by more than one step in a channel between the two frames.
long DifferingPixels(const std::vector<std::uint32_t>& sdl) {
  std::vector<std::uint32_t> ours;
  Graphics.GetDevice()->MakeCurrent();
  Graphics.GetDevice()->ReadBackBuffer(&ours);
  long differing = 0;

  for (std::size_t i = 0; i < sdl.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((ours[i] >> shift) & 255) - int((sdl[i] >> shift) & 255)) > 1) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}

void Run(benchmark::State& state, Scenario scenario) {
  const std::vector<Quad> scene = MakeScene(scenario);
  // What our frame can hold is what both draw: the rest is submitted to ours and left out by it.
  const std::size_t drawn = std::min<std::size_t>(scene.size(), kMaxFrameVertices / 4);
  const std::vector<Quad> sdlScene(scene.begin(), scene.begin() + static_cast<std::ptrdiff_t>(drawn));
  OurPath ours(scene);
  SdlPath sdl(world->renderer, world->textures, sdlScene);
  Samples a, b, warmup;
  long allocs = 0, sdlCalls = 0;
  for (auto _ : state) {
    for (int round = 0; round < kWarmup + kRounds; ++round) {
      Samples& sa = round < kWarmup ? warmup : a;
      Samples& sb = round < kWarmup ? warmup : b;
      const std::uint64_t callsBefore = Graphics.GetDevice()->DrawCalls();
      ours.Frame(&sa, &allocs);
      const auto ourCalls = static_cast<double>(Graphics.GetDevice()->DrawCalls() - callsBefore);
      state.counters["ours_draw_calls"] = ourCalls;
      state.counters["ours_windows_drawn"] = RenderWindowsCount;
      sdl.Frame(&sb, &sdlCalls);
    }
  }
  // One more frame each, to compare their pictures.
  ours.Frame(&warmup, &allocs);
  state.counters["ours_allocs_per_frame"] = static_cast<double>(allocs);
  std::vector<std::uint32_t> sdlPixels;
  sdl.Frame(&warmup, &sdlCalls, &sdlPixels);
  state.counters["differing_pixels"] = static_cast<double>(DifferingPixels(sdlPixels));
  const double n = static_cast<double>(scene.size());
  state.counters["ours_submit_med_us"] = Samples::Quantile(a.submit, 0.5) / 1e3;
  state.counters["ours_submit_p95_us"] = Samples::Quantile(a.submit, 0.95) / 1e3;
  // Per drawn quad, as SDL's; submitting the quads that do not fit is part of ours all the same.
  state.counters["ours_ns_per_quad"] = Samples::Quantile(a.submit, 0.5) / static_cast<double>(drawn);
  state.counters["ours_addwindow_ns_per_quad"] = Samples::Quantile(a.queue, 0.5) / n;
  state.counters["ours_frame_med_us"] = Samples::Quantile(a.frame, 0.5) / 1e3;
  state.counters["ours_frame_p95_us"] = Samples::Quantile(a.frame, 0.95) / 1e3;
  state.counters["sdl_submit_med_us"] = Samples::Quantile(b.submit, 0.5) / 1e3;
  state.counters["sdl_submit_p95_us"] = Samples::Quantile(b.submit, 0.95) / 1e3;
  state.counters["sdl_ns_per_quad"] = Samples::Quantile(b.submit, 0.5) / static_cast<double>(drawn);
  state.counters["sdl_frame_med_us"] = Samples::Quantile(b.frame, 0.5) / 1e3;
  state.counters["sdl_frame_p95_us"] = Samples::Quantile(b.frame, 0.95) / 1e3;
  state.counters["sdl_draw_calls"] = static_cast<double>(sdlCalls);
  state.counters["ours_bytes_per_frame"] = static_cast<double>(drawn * (4 * sizeof(ScreenVertex) + 6 * 2));
  state.counters["sdl_bytes_per_frame"] = static_cast<double>(sdl.BytesPerFrame());
}

const Scenario kScenarios[] = {
    {"tiny_1k_1tex", 1000, 1, 0, 3},    {"tiny_10k_1tex", 10000, 1, 0, 3}, {"tiny_100k_1tex", 100000, 1, 0, 3},
    {"tiny_10k_8tex_random", 10000, 8, 0, 3}, {"tiny_10k_blend_runs_64", 10000, 1, 64, 3},
    {"fill_2k_32px", 2000, 1, 0, 33},
};

}  // namespace

int main(int argc, char** argv) {
  World w;
  world = &w;
  if (!w.Open()) {
    std::fprintf(stderr, "bench_render: no renderer: %s\n", SDL_GetError());
    w.Close();
    return 1;
  }
  for (const Scenario& s : kScenarios) {
    benchmark::RegisterBenchmark(s.name, Run, s)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  w.Close();
  return 0;
}
