// The renderer against SDL2's own renderer ("opengl", batching on) drawing the same seeded scene:
// per frame clear, submit, draw, finish, swap, without vertical sync. SDL gets its best case: a
// process of its own (forked before anything loads the GL driver) with the driver's defaults (no
// threaded dispatch), a window without depth or stencil buffers, one SDL_RenderGeometryRaw per run
// of equal texture and blend mode, and only the quads our frame can hold. Both sides count the main thread's CPU time
// from the first call up to and including the frame's finish and swap (with threaded dispatch the
// driver's own thread does not count, as the rasteriser's threads do not), and the wall time of the
// whole frame, and the CPU time of all the process's threads over the same span (the driver's and the
// rasteriser's threads too). Rounds alternate ours, SDL's after a warm-up; each scene reports medians,
// the ratios SDL over ours ("*_ratio": above 1 means ours is cheaper), draw calls, allocations of our
// path and how many pixels of the two frames differ.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "platform/system/Window.h"
#include "tools/datagen/Module.h"
#include "tools/harness/AllocationCounter.h"
#include "tools/testdata/ArgbTga.h"
#include "tools/testdata/RendererData.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kWarmup = 5;
constexpr int kRounds = 40;

// The blend modes both paths have.
enum Blend { kAlpha, kAdditive, kOpaque };
const char* const kEffects[3] = {"test_blend.fx", "test_add.fx", "test_opaque.fx"};
constexpr SDL_BlendMode kSdlBlend[3] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE};

struct Quad {
  int x, y, w, h;
  int tx, ty;
  std::uint32_t argb;
  int texture;
  int blend;
};

// Window sides are odd: a window of n texels covers n - 1 pixels, and with n odd no pixel centre
// lands on a texel edge, so both paths' point sampling picks the same texels.
struct Scene {
  std::vector<int> textureSides;
  std::vector<Quad> quads;
};

std::uint32_t RandomColour(std::mt19937& random) { return 0x80000000u | (random() & 0x00FFFFFFu) | 0x40404040u; }

Quad RandomQuad(std::mt19937& random, int side, int w, int h, int texture, int blend) {
  Quad q{};
  q.w = w;
  q.h = h;
  q.x = static_cast<int>(random() % (kWidth - w));
  q.y = static_cast<int>(random() % (kHeight - h));
  // Inside the texture: SDL refuses texture coordinates beyond 1.
  q.tx = static_cast<int>(random() % (side - w));
  q.ty = static_cast<int>(random() % (side - h));
  q.argb = RandomColour(random);
  q.texture = texture;
  q.blend = blend;
  return q;
}

// count quads of one size; textures drawn from in random order; blend alternating every blendRun.
Scene Tiny(int count, int textures, int blendRun, int size) {
  std::mt19937 random(1234);
  Scene scene{std::vector<int>(static_cast<std::size_t>(textures), 64), {}};
  for (int i = 0; i < count; ++i) {
    const int texture = textures > 1 ? static_cast<int>(random() % textures) : 0;
    scene.quads.push_back(RandomQuad(random, 64, size, size, texture, blendRun > 0 ? (i / blendRun) % 2 : kAlpha));
  }
  return scene;
}

// A battle frame: four tiled background layers (an opaque one and three blended), 300 ships and 200
// glowing bullets from one sprite atlas, and 150 glyphs of HUD text from a font texture.
Scene Battle() {
  std::mt19937 random(99);
  Scene scene{{1024, 1024, 1024, 1024, 512, 256}, {}};
  // Layers of 97-texel tiles: in a window of n texels over n - 1 pixels a pixel centre may lie
  // 1 / (2n - 2) texel from a texel edge, and our edge bias moves samples by 1/256 pixel.
  constexpr int kTile = 97;
  for (int layer = 0; layer < 4; ++layer) {
    const int tx = static_cast<int>(random() % 400), ty = static_cast<int>(random() % 400);
    for (int y = 0; y < kHeight; y += kTile - 1) {
      for (int x = 0; x < kWidth; x += kTile - 1) {
        scene.quads.push_back({x, y, kTile, kTile, tx + x % 256, ty + y % 256, layer == 0 ? 0xFFFFFFFFu : 0x90FFFFFFu,
                               layer, layer == 0 ? kOpaque : kAlpha});
      }
    }
  }
  constexpr int kShipSides[] = {25, 31, 41, 47};
  for (int i = 0; i < 300; ++i) {
    const int side = kShipSides[random() % 4];
    scene.quads.push_back(RandomQuad(random, 512, side, side, 4, kAlpha));
  }
  constexpr int kBulletSides[] = {9, 11, 15};
  for (int i = 0; i < 200; ++i) {
    const int side = kBulletSides[random() % 3];
    scene.quads.push_back(RandomQuad(random, 512, side, side, 4, kAdditive));
  }
  for (int i = 0; i < 150; ++i) {
    const int column = i % 50, row = i / 50;
    Quad glyph{8 + column * 10, 8 + row * 16, 9, 13, static_cast<int>(random() % 16) * 15,
               static_cast<int>(random() % 16) * 15, 0xFFFFFFFFu, 5, kAlpha};
    if (row == 2) glyph.y = kHeight - 24;
    scene.quads.push_back(glyph);
  }
  return scene;
}

struct Scenario {
  const char* name;
  Scene (*make)();
};

const Scenario kScenarios[] = {
    {"tiny_1k_1tex", [] { return Tiny(1000, 1, 0, 3); }},
    {"tiny_10k_1tex", [] { return Tiny(10000, 1, 0, 3); }},
    {"tiny_16384_1tex", [] { return Tiny(16384, 1, 0, 3); }},
    {"tiny_10k_8tex_random", [] { return Tiny(10000, 8, 0, 3); }},
    {"tiny_10k_blend_runs_64", [] { return Tiny(10000, 1, 64, 3); }},
    {"fill_2k_33px", [] { return Tiny(2000, 1, 0, 33); }},
    {"battle_790", Battle},
};

// ARGB texels, top row first.
std::vector<std::uint32_t> TexturePixels(int k, int side) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(side) * side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const auto r = static_cast<std::uint8_t>(x * 4 + k * 30);
      const auto g = static_cast<std::uint8_t>(y * 4);
      const auto b = static_cast<std::uint8_t>(255 - k * 30);
      const auto a = static_cast<std::uint8_t>(((x + y + k) % 4) * 60 + 75);
      argb[static_cast<std::size_t>(y) * side + x] = std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    }
  }
  return argb;
}

std::string TextureName(int k) { return "bench" + std::to_string(k) + ".tga"; }

double CpuNs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

double ThreadCpuNs() { return CpuNs(CLOCK_THREAD_CPUTIME_ID); }
double ProcessCpuNs() { return CpuNs(CLOCK_PROCESS_CPUTIME_ID); }

double WallNs() {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One frame's cost on one side.
struct Timing {
  double cpu = 0;
  double allThreadsCpu = 0;
  double wall = 0;
  long drawCalls = 0;
};

// What our frame can hold is what both draw: the rest would be submitted to ours and left out.
std::vector<Quad> Drawn(const Scene& scene) {
  const std::size_t drawn = std::min<std::size_t>(scene.quads.size(), kMaxFrameVertices / 4);
  return {scene.quads.begin(), scene.quads.begin() + static_cast<std::ptrdiff_t>(drawn)};
}

// Our path: the windows the game would submit, drawn by CNGraphics.
class OurPath {
 public:
  explicit OurPath(const std::vector<Quad>& quads, const std::vector<int>& sides) {
    for (const Quad& q : quads) {
      const int side = sides[static_cast<std::size_t>(q.texture)];
      auto w = std::make_unique<CNWindow>("q", q.w, q.h, q.tx, q.ty, side, side);
      w->SetEffect(kEffects[q.blend]);
      w->SetTexture(TextureName(q.texture), 0);
      w->colour = q.argb;
      w->SetPosition(q.x, q.y);
      windows_.push_back(std::move(w));
    }
  }

  Timing Frame(long* allocs) {
    const std::uint64_t callsBefore = Graphics.GetDevice()->DrawCalls();
    Timing t;
    const double wall = WallNs();
    allocations::StartCounting();
    const double allThreadsCpu = ProcessCpuNs();
    const double cpu = ThreadCpuNs();
    for (auto& w : windows_) Graphics.AddWindow(w.get());
    (void)Graphics.Render();
    glFinish();
    t.cpu = ThreadCpuNs() - cpu;
    t.allThreadsCpu = ProcessCpuNs() - allThreadsCpu;
    *allocs = static_cast<long>(allocations::StopCounting());
    t.wall = WallNs() - wall;
    t.drawCalls = static_cast<long>(Graphics.GetDevice()->DrawCalls() - callsBefore);
    return t;
  }

 private:
  std::vector<std::unique_ptr<CNWindow>> windows_;
};

// SDL's best case: one SDL_RenderGeometryRaw per run of equal texture and blend mode.
class SdlPath {
 public:
  SdlPath(SDL_Renderer* renderer, const Scene& scene) : renderer_(renderer), quads_(Drawn(scene)) {
    for (std::size_t k = 0; k < scene.textureSides.size(); ++k) {
      const int side = scene.textureSides[k];
      SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
      const auto pixels = TexturePixels(static_cast<int>(k), side);
      SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
      textures_.push_back(texture);
    }
    // The same pixels as a window quad: Direct3D's corners at -0.5 are GL's pixel edges.
    xy_.resize(quads_.size() * 8);
    uv_.resize(quads_.size() * 8);
    colours_.resize(quads_.size() * 4);
    indices_.resize(quads_.size() * 6);
    for (std::size_t i = 0; i < quads_.size(); ++i) {
      const Quad& q = quads_[i];
      const auto side = static_cast<float>(scene.textureSides[static_cast<std::size_t>(q.texture)]);
      const float l = static_cast<float>(q.x), r = static_cast<float>(q.x + q.w) - 1.0f;
      const float t = static_cast<float>(q.y), b = static_cast<float>(q.y + q.h) - 1.0f;
      const float u0 = static_cast<float>(q.tx) / side, u1 = u0 + static_cast<float>(q.w) / side;
      const float v0 = static_cast<float>(q.ty) / side, v1 = v0 + static_cast<float>(q.h) / side;
      const float xy[8] = {l, t, r, t, r, b, l, b}, uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
      std::copy(xy, xy + 8, &xy_[i * 8]);
      std::copy(uv, uv + 8, &uv_[i * 8]);
      const SDL_Color c{static_cast<Uint8>(q.argb >> 16), static_cast<Uint8>(q.argb >> 8), static_cast<Uint8>(q.argb),
                        static_cast<Uint8>(q.argb >> 24)};
      std::fill(&colours_[i * 4], &colours_[i * 4] + 4, c);
    }
    // Indices count from the first vertex of their run, which each call passes as its array.
    for (std::size_t start = 0; start < quads_.size();) {
      const std::size_t end = RunEnd(start);
      for (std::size_t i = start; i < end; ++i) {
        const int local[6] = {0, 2, 1, 0, 3, 2};
        for (int k = 0; k < 6; ++k) indices_[i * 6 + k] = static_cast<int>((i - start) * 4) + local[k];
      }
      start = end;
    }
  }
  ~SdlPath() {
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
  }

  // `readBack`: the frame's pixels, read before the swap leaves the back buffer undefined.
  Timing Frame(std::vector<std::uint32_t>* readBack = nullptr) {
    Timing timing;
    const double wall = WallNs();
    const double allThreadsCpu = ProcessCpuNs();
    const double cpu = ThreadCpuNs();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (std::size_t start = 0; start < quads_.size();) {
      const std::size_t end = RunEnd(start);
      SDL_Texture* texture = textures_[static_cast<std::size_t>(quads_[start].texture)];
      SDL_SetTextureBlendMode(texture, kSdlBlend[quads_[start].blend]);
      SDL_RenderGeometryRaw(renderer_, texture, &xy_[start * 8], 8, &colours_[start * 4], sizeof(SDL_Color),
                            &uv_[start * 8], 8, static_cast<int>((end - start) * 4), &indices_[start * 6],
                            static_cast<int>((end - start) * 6), 4);
      ++timing.drawCalls;
      start = end;
    }
    SDL_RenderFlush(renderer_);
    glFinish();
    if (readBack) {
      readBack->resize(kWidth * kHeight);
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack->data(), kWidth * 4);
    }
    SDL_RenderPresent(renderer_);
    timing.cpu = ThreadCpuNs() - cpu;
    timing.allThreadsCpu = ProcessCpuNs() - allThreadsCpu;
    timing.wall = WallNs() - wall;
    return timing;
  }

 private:
  std::size_t RunEnd(std::size_t start) const {
    std::size_t end = start + 1;
    while (end < quads_.size() && quads_[end].texture == quads_[start].texture &&
           quads_[end].blend == quads_[start].blend) {
      ++end;
    }
    return end;
  }

  SDL_Renderer* renderer_;
  std::vector<Quad> quads_;
  std::vector<SDL_Texture*> textures_;
  std::vector<float> xy_, uv_;
  std::vector<SDL_Color> colours_;
  std::vector<int> indices_;
};

// The SDL side's process, driven over two pipes: a scene index starts a scene, then each
// request draws one frame and answers with its timing (and the pixels when asked).
enum class Request : int { Scene, Frame, FrameWithPixels, Quit };

struct Message {
  Request request;
  int scene;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t done = write(fd, at, size);
    if (done <= 0) return false;
    at += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t done = read(fd, at, size);
    if (done <= 0) return false;
    at += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

[[noreturn]] void ServeSdl(int requests, int answers) {
  setenv("mesa_glthread", "false", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  }
  if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    std::fprintf(stderr, "bench_render: no SDL renderer: %s\n", SDL_GetError());
    _exit(1);
  }
  SDL_RenderSetVSync(renderer, 0);
  std::unique_ptr<SdlPath> path;
  std::vector<std::uint32_t> pixels;
  Message message{};
  while (ReadAll(requests, &message, sizeof message) && message.request != Request::Quit) {
    if (message.request == Request::Scene) {
      path.reset();
      path = std::make_unique<SdlPath>(renderer, kScenarios[message.scene].make());
      continue;
    }
    const bool withPixels = message.request == Request::FrameWithPixels;
    const Timing timing = path->Frame(withPixels ? &pixels : nullptr);
    if (!WriteAll(answers, &timing, sizeof timing)) break;
    if (withPixels && !WriteAll(answers, pixels.data(), pixels.size() * sizeof(std::uint32_t))) break;
  }
  path.reset();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  _exit(0);
}

struct SdlProcess {
  pid_t pid = -1;
  int requests = -1;
  int answers = -1;

  bool Start() {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
    pid = fork();
    if (pid == 0) {
      close(toChild[1]);
      close(fromChild[0]);
      ServeSdl(toChild[0], fromChild[1]);
    }
    close(toChild[0]);
    close(fromChild[1]);
    requests = toChild[1];
    answers = fromChild[0];
    return pid > 0;
  }
  void StartScene(int scene) {
    const Message message{Request::Scene, scene};
    WriteAll(requests, &message, sizeof message);
  }
  Timing Frame(std::vector<std::uint32_t>* pixels = nullptr) {
    const Message message{pixels ? Request::FrameWithPixels : Request::Frame, 0};
    Timing timing;
    if (!WriteAll(requests, &message, sizeof message) || !ReadAll(answers, &timing, sizeof timing)) return Timing{};
    if (pixels) {
      pixels->resize(kWidth * kHeight);
      if (!ReadAll(answers, pixels->data(), pixels->size() * sizeof(std::uint32_t))) pixels->clear();
    }
    return timing;
  }
  void Stop() {
    const Message message{Request::Quit, 0};
    WriteAll(requests, &message, sizeof message);
    close(requests);
    close(answers);
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
};

struct World {
  fs::path folder;
  HWND window = nullptr;
  SdlProcess sdl;

  bool Open() {
    char pattern[] = "/tmp/bench-render-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    folder = pattern;
    testdata::WriteRendererData(folder);
    fs::current_path(folder);
    Config.ScreenWidth = kWidth;
    Config.ScreenHeight = kHeight;
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) { return platform::DefWindowProc(w, m, wp, lp); };
    windowClass.lpszClassName = "Bench";
    (void)platform::RegisterClass(windowClass);
    window = platform::CreateWindow("Bench", "ours", WS_POPUP | WS_VISIBLE | WS_OVERLAPPEDWINDOW, kWidth, kHeight);
    return window != nullptr;
  }

  // Each scene writes its own textures: sides differ between scenes under the same names.
  void WriteTextures(const Scene& scene) {
    Graphics.Release();
    datagen::Output out(folder);
    for (std::size_t k = 0; k < scene.textureSides.size(); ++k) {
      const int side = scene.textureSides[k];
      out.Write("Data/Textures/" + TextureName(static_cast<int>(k)), testdata::ArgbTga(side, side, TexturePixels(static_cast<int>(k), side)));
    }
    (void)Graphics.Init(window);
    Graphics.GetDevice()->SetPresentInterval(gpu::PresentInterval::Immediate);
  }

  void Close() {
    sdl.Stop();
    Graphics.Release();
    platform::CloseSystem();
    fs::current_path("/");
    fs::remove_all(folder);
  }
};

World* world = nullptr;

// Pixels whose colour differs by more than one step in a channel between the two frames.
long DifferingPixels(const std::vector<std::uint32_t>& ours, const std::vector<std::uint32_t>& sdl) {
  if (ours.size() != sdl.size()) return -1;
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

void Run(benchmark::State& state, int index) {
  const Scene scene = kScenarios[index].make();
  world->WriteTextures(scene);
  world->sdl.StartScene(index);
  OurPath ours(Drawn(scene), scene.textureSides);
  std::vector<double> ourCpu, ourAllCpu, ourWall, sdlCpu, sdlAllCpu, sdlWall;
  long allocs = 0, mostAllocs = 0;
  Timing ourLast, sdlLast;
  for (auto _ : state) {
    for (int round = 0; round < kWarmup + kRounds; ++round) {
      ourLast = ours.Frame(&allocs);
      sdlLast = world->sdl.Frame();
      if (round < kWarmup) continue;
      mostAllocs = std::max(mostAllocs, allocs);
      ourCpu.push_back(ourLast.cpu);
      ourAllCpu.push_back(ourLast.allThreadsCpu);
      ourWall.push_back(ourLast.wall);
      sdlCpu.push_back(sdlLast.cpu);
      sdlAllCpu.push_back(sdlLast.allThreadsCpu);
      sdlWall.push_back(sdlLast.wall);
    }
  }
  // One more frame each, to compare their pictures.
  gpu::KeepPresentedFrames(true);
  ours.Frame(&allocs);
  gpu::KeepPresentedFrames(false);
  std::vector<std::uint32_t> ourPixels, sdlPixels;
  Graphics.GetDevice()->ReadBackBuffer(&ourPixels);
  world->sdl.Frame(&sdlPixels);
  const double quads = static_cast<double>(Drawn(scene).size());
  auto& c = state.counters;
  c["quads"] = quads;
  c["ours_cpu_us"] = Median(ourCpu) / 1e3;
  c["sdl_cpu_us"] = Median(sdlCpu) / 1e3;
  c["cpu_ratio"] = Median(sdlCpu) / Median(ourCpu);
  c["ours_all_threads_cpu_us"] = Median(ourAllCpu) / 1e3;
  c["sdl_all_threads_cpu_us"] = Median(sdlAllCpu) / 1e3;
  c["all_threads_cpu_ratio"] = Median(sdlAllCpu) / Median(ourAllCpu);
  c["ours_ns_per_quad"] = Median(ourCpu) / quads;
  c["sdl_ns_per_quad"] = Median(sdlCpu) / quads;
  c["ours_frame_us"] = Median(ourWall) / 1e3;
  c["sdl_frame_us"] = Median(sdlWall) / 1e3;
  c["frame_ratio"] = Median(sdlWall) / Median(ourWall);
  c["ours_draw_calls"] = static_cast<double>(ourLast.drawCalls);
  c["sdl_draw_calls"] = static_cast<double>(sdlLast.drawCalls);
  c["ours_allocs_per_frame"] = static_cast<double>(mostAllocs);
  c["differing_pixels"] = static_cast<double>(DifferingPixels(ourPixels, sdlPixels));
}

}  // namespace

int main(int argc, char** argv) {
  World w;
  world = &w;
  // Before anything here loads the GL driver: the child must start without it.
  if (!w.sdl.Start() || !w.Open()) {
    std::fprintf(stderr, "bench_render: no renderer\n");
    w.Close();
    return 1;
  }
  for (int i = 0; i < static_cast<int>(std::size(kScenarios)); ++i) {
    benchmark::RegisterBenchmark(kScenarios[i].name, Run, i)->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  w.Close();
  return 0;
}
