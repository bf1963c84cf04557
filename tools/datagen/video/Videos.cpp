// "Data\Video\intro.avi" and "outro.avi": 640x480 MPEG-4 in AVI, drawn from the game's own art and
// timed to the captions the screen manager shows over them (intro: nine captions up to 52 s;
// outro: up to 48 s). The intro: the home world, the swarm, the fallen fleet, the prototype with
// its gravity beam, the launch. The outro: the flagship breaks apart, the swarm scatters, the
// colonies light up, the squadron comes home.
#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/VideoWriter.h"
#include "tools/datagen/Module.h"
#include "tools/datagen/art/GlowArt.h"
#include "tools/datagen/art/Shapes.h"
#include "tools/datagen/video/VideoCast.h"

namespace datagen {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFps = 25;
constexpr int kBitRate = 1'600'000;
constexpr int kThreads = 4;
constexpr float kIntroSeconds = 58;
constexpr float kOutroSeconds = 54;

constexpr Colour kFire = Rgb(255, 150, 60);
constexpr Colour kWhiteHot = Rgb(255, 240, 220);
constexpr Colour kBeacon = Rgb(120, 220, 255);

float Ramp(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }
float Smooth(float x) { return x * x * (3 - 2 * x); }
// Fully visible between in and out, faded over `fade` seconds on either side.
float Window(float t, float in, float out, float fade = 1) { return Ramp(t, in - fade, in) * (1 - Ramp(t, out, out + fade)); }

// A deterministic pseudo-random value in [0, 1) for the n-th member of a group.
float Spread(int n, int salt) { return Hash(n, salt, 909); }

void FadeInOut(VideoCanvas& canvas, float t, float length) {
  canvas.Dim(std::min(Ramp(t, 0, 2), 1 - Ramp(t, length - 2, length)));
}

void Intro(VideoCanvas& canvas, VideoCast& cast, float t) {
  canvas.Backdrop(cast.Backdrop(), t * 14);

  // The home world drifts out of the picture as the story moves on.
  const float planetX = 470 - 9 * t - 200 * Smooth(Ramp(t, 16, 24));
  if (planetX > -200) canvas.Draw(cast.Planet(), planetX, 260);
  // Outposts on its limb fall one by one.
  for (int n = 0; n < 7; ++n) {
    const float at = 12.3f + n * 0.8f;
    const float v = Window(t, at, at + 0.15f, 0.35f);
    if (v > 0) canvas.Glow(planetX - 60 + 130 * Spread(n, 1), 160 + 180 * Spread(n, 2), 10 + 10 * v, kFire, 1.4f * v);
  }

  // The swarm crosses from the right.
  const int swarm[] = {1, 63, 2, 20, 39, 43, 64, 62, 33, 61, 65, 60};
  for (int n = 0; n < 26; ++n) {
    const float start = 8 + 9 * Spread(n, 3);
    const float speed = 120 + 140 * Spread(n, 4);
    const float x = 720 - (t - start) * speed;
    if (t < start || x < -80) continue;
    const float y = 60 + 360 * Spread(n, 5) + 18 * std::sin((t - start) * 2 + n);
    cast.DrawShip(canvas, swarm[n % 12], x, y, t + n);
  }

  // The wreckage of the home fleet drifts by.
  const int fallen[] = {0, 7, 46, 42, 20, 8};
  for (int n = 0; n < 9; ++n) {
    const float start = 17 + 5 * Spread(n, 6);
    const float x = -80 + (t - start) * (40 + 40 * Spread(n, 7));
    if (t < start || x > 720) continue;
    cast.DrawWreck(canvas, fallen[n % 6], x, 80 + 320 * Spread(n, 8), (t - start) * (0.6f + Spread(n, 9)),
                   Window(t, start, start + 12, 1.5f));
  }

  // The prototype: idle in the dark, then its beam, gathering wrecks around it; then the launch.
  if (t > 23) {
    const float appear = Ramp(t, 23, 25.5f);
    float x = 150 + 90 * Smooth(appear);
    const float y = 240 + 8 * std::sin(t * 1.3f);
    const float launch = std::max(0.0f, t - 52.6f);
    x += 70 * launch * launch * launch;
    if (t > 29.5f && t < 47) {
      static const RgbaImage beam = Enlarged(BeamPicture(1).ToImage(), 2);
      canvas.Draw(beam, x + 120, y, Window(t, 30.5f, 46, 1));
    }
    for (int n = 0; n < 5; ++n) {
      const float caught = 31 + n * 1.4f;
      if (t < caught || t > 47.5f) continue;
      const float pull = Smooth(Ramp(t, caught, caught + 2.5f));
      const float angle = (t - caught) * 1.7f + n * 1.25f;
      const float ox = 420 + 80 * Spread(n, 10), oy = 100 + 280 * Spread(n, 11);
      const float orbitX = x + 50 * std::cos(angle) + 110, orbitY = y + 70 * std::sin(angle);
      cast.DrawWreck(canvas, fallen[(n + 3) % 6], ox + (orbitX - ox) * pull, oy + (orbitY - oy) * pull, angle,
                     1 - Ramp(t, 46.5f, 47.5f), 2);
    }
    if (x < 800) cast.DrawShip(canvas, t < 52.6f ? 0 : 3, x, y, t, appear, 2);
    const float ignition = Window(t, 52.6f, 52.75f, 0.3f);
    if (ignition > 0) canvas.Glow(x - 50, y, 36, kWhiteHot, 1.2f * ignition);
  }
  FadeInOut(canvas, t, kIntroSeconds);
}

void Outro(VideoCanvas& canvas, VideoCast& cast, float t) {
  canvas.Backdrop(cast.Backdrop(), 300 + t * 10);

  // The flagship burns and breaks apart.
  constexpr int kFlagship = 31;
  if (t < 4) cast.DrawShip(canvas, kFlagship, 430, 240, t);
  for (int n = 0; n < 14 && t < 4.2f; ++n) {
    const float at = 0.2f + 0.26f * n;
    const float v = Window(t, at, at + 0.1f, 0.25f);
    if (v > 0) canvas.Glow(370 + 120 * Spread(n, 12), 180 + 120 * Spread(n, 13), 14 + 14 * v, kFire, 1.5f * v);
  }
  if (t >= 3.6f && t < 12) cast.DrawWreck(canvas, kFlagship, 430 + 25 * (t - 3.6f), 240 + 12 * (t - 3.6f),
                                         (t - 3.6f) * 0.25f, 1 - Ramp(t, 8, 11));
  const float blast = Window(t, 3.7f, 3.9f, 0.6f);
  if (blast > 0) canvas.Glow(430, 240, 90, kWhiteHot, 1.6f * blast);

  // The swarm scatters in every direction.
  const int swarm[] = {1, 63, 2, 20, 39, 43, 64, 62};
  for (int n = 0; n < 16; ++n) {
    const float start = 4 + 1.5f * Spread(n, 14);
    if (t < start || t > 13) continue;
    const float angle = 6.2831853f * Spread(n, 15);
    const float d = (t - start) * (160 + 120 * Spread(n, 16));
    cast.DrawShip(canvas, swarm[n % 8], 430 + std::cos(angle) * (60 + d), 240 + std::sin(angle) * (40 + d * 0.7f), t + n);
  }

  // The home world comes into view, its outposts calling in one by one.
  const float planetX = 860 - 380 * Smooth(Ramp(t, 7, 22));
  if (planetX < 840) canvas.Draw(cast.Planet(), planetX, 250);
  for (int n = 0; n < 9; ++n) {
    const float on = 9 + n * 1.6f;
    if (t < on) continue;
    const float blink = 0.55f + 0.45f * std::sin((t - on) * 3 + n);
    canvas.Glow(planetX - 90 + 150 * Spread(n, 17), 150 + 200 * Spread(n, 18), 4, kBeacon, blink * Ramp(t, on, on + 0.5f));
  }

  // The squadron comes home in formation.
  const int squadron[] = {0, 46, 7, 51, 8, 52, 10};
  for (int n = 0; n < 7; ++n) {
    const float start = 34 + 0.5f * n;
    if (t < start) continue;
    const float arrive = Smooth(Ramp(t, start, start + 9));
    const float row = static_cast<float>(n / 2 + 1) * (n % 2 ? 1 : -1) * (n == 0 ? 0 : 1);
    const float x = -90 + (280 - 50 * std::abs(row)) * arrive + 30 * (t - start - 9) * Ramp(t, start + 9, start + 10);
    cast.DrawShip(canvas, squadron[n], x, 250 + 46 * row, t + n, 1, 2);
  }
  FadeInOut(canvas, t, kOutroSeconds);
}

using Scene = void (*)(VideoCanvas&, VideoCast&, float);

// Renders frames in batches on several threads and encodes them in order.
std::vector<std::uint8_t> RenderVideo(Scene scene, float seconds, VideoCast& cast) {
  platform::VideoWriter writer(kWidth, kHeight, kFps, platform::VideoCodec::Mpeg4, kBitRate);
  const int frames = static_cast<int>(seconds * kFps);
  constexpr int kBatch = kThreads * 6;
  std::vector<VideoCanvas> canvases(kBatch, VideoCanvas(kWidth, kHeight));
  for (int first = 0; first < frames; first += kBatch) {
    const int count = std::min(kBatch, frames - first);
    std::vector<std::future<void>> workers;
    for (int w = 0; w < kThreads; ++w) {
      workers.push_back(std::async(std::launch::async, [&, w] {
        for (int i = w; i < count; i += kThreads) scene(canvases[static_cast<std::size_t>(i)], cast, (first + i) / float(kFps));
      }));
    }
    for (auto& worker : workers) worker.get();
    for (int i = 0; i < count; ++i) {
      if (!writer.Add(canvases[static_cast<std::size_t>(i)].Bgra())) throw std::runtime_error("video encoding failed");
    }
  }
  std::vector<std::uint8_t> file = writer.Finish();
  if (file.empty()) throw std::runtime_error("video encoding failed");
  return file;
}

void WriteVideos(Output& out) {
  VideoCast cast;
  auto outro = std::async(std::launch::async, [&] { return RenderVideo(Outro, kOutroSeconds, cast); });
  const std::vector<std::uint8_t> intro = RenderVideo(Intro, kIntroSeconds, cast);
  out.Write("Data/Video/intro.avi", intro);
  out.Write("Data/Video/outro.avi", outro.get());
}

}  // namespace
}  // namespace datagen

using datagen::WriteVideos;
DATAGEN_MODULE("videos", WriteVideos, "video/Videos.cpp", "video/VideoCast.cpp", "video/VideoCast.h",
               "video/VideoCanvas.cpp", "video/VideoCanvas.h", "art/GlowArt.cpp", "art/GlowArt.h", "art/Layer.cpp",
               "art/Layer.h", "art/Shapes.cpp", "art/Shapes.h", "art/ShipPainter.cpp", "art/ShipPainter.h",
               "art/ShipDesigns.cpp", "art/ShipDesigns.h", "RgbaImage.cpp", "world/WorldTables.h", "world/Ships.cpp",
               "world/Weapons.cpp");
