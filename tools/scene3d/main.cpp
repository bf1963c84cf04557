// scene3d: renders the 3D tier's generated demonstration scene headless and saves frames as PNG.
//
//   build/tools/scene3d [--frames N] [--every K] [--out DIR]
//
// The scene is written into a temporary game folder: a lit, textured crate with a child lid, a
// glowing billboard and a beam; a box mirroring a cube-mapped sky; a fountain of particles with
// tails over a checkered floor; a window the crate hides and one drawn over everything. The camera
// circles the scene.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "engine/render/NGameObject.h"
#include "engine/render/NGraphics.h"
#include "engine/ui/NWindow.h"
#include "platform/gpu/FramePng.h"
#include "platform/system/Window.h"
#include "tools/scene3d/SceneFixture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The window class needs a procedure, and the viewer handles no input, so each message goes to the
// default handling.
LRESULT ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

// A failed load is only reported here. The caller has to test the pointer, as main does before it
// places the objects.
std::unique_ptr<CNGameObject> Load(const char* file) {
  std::unique_ptr<CNGameObject> object;
  CNLoader loader;
  if (FAILED(loader.LoadObject(file, &object))) std::fprintf(stderr, "scene3d: %s does not load\n", file);
  return object;
}

// The texture is plain white, so with the modulating effects used here it leaves the panel's tint
// to the colour.
std::unique_ptr<CNWindow> Panel(const char* effect, int x, int y, int w, int h, std::uint32_t colour) {
  auto window = std::make_unique<CNWindow>("panel", w, h, 0, 0, 2, 2);
  window->SetEffect(effect);
  window->SetTexture("scene_white.tga", 0);
  window->colour = colour;
  window->SetPosition(x, y);
  return window;
}

// Needs Graphics.Init to have succeeded, since it works through the device. The size is asked of
// the device too, so that it fits the pixels just read.
bool Save(const std::filesystem::path& path) {
  std::vector<std::uint32_t> pixels;
  gpu::Device* device = Graphics.GetDevice();
  device->ReadBackBuffer(&pixels);
  return gpu::SaveFramePng(path.string(), pixels, device->BackBufferWidth(), device->BackBufferHeight());
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 90, every = 0;
  std::filesystem::path out = std::filesystem::current_path();
  // Options are read in pairs, so a last option without a value is ignored, and an unknown one is
  // skipped together with its value. Text that is not a number counts as 0, which makes 1 frame or
  // turns the interval off.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames"))
      frames = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--every"))
      every = std::max(0, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--out"))
      out = std::filesystem::absolute(argv[i + 1]);
  }
  // The final 0 keeps a driver already set in the environment. This has to happen before the video
  // system starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string folder = (std::filesystem::temp_directory_path() / "skyvarre-scene3d-XXXXXX").string();
  // Replaces the six X characters in place, so from here on the string holds the path of the
  // folder that was created.
  if (!::mkdtemp(folder.data())) return 1;
  // From here relative paths mean the temporary folder, which is why the output folder was made
  // absolute beforehand.
  std::filesystem::current_path(folder);
  WriteDemoScene(folder);

  Config.ScreenWidth = kWidth;
  Config.ScreenHeight = kHeight;
  gpu::KeepPresentedFrames(true);
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = ViewerProc;
  windowClass.lpszClassName = "scene3d";
  (void)platform::RegisterClass(windowClass);
  HWND window = platform::CreateWindow("scene3d", "scene3d", WS_POPUP | WS_VISIBLE, kWidth, kHeight);
  if (!window || FAILED(Graphics.Init(window))) {
    std::fprintf(stderr, "scene3d: no renderer\n");
    return 1;
  }
  (void)Graphics.SetDirectionalLight({-0.4f, -0.8f, 0.5f}, {1.0f, 0.95f, 0.85f, 1.0f});
  (void)Graphics.AddPointLight(1, {0, 0.5f, -2.5f}, {0.4f, 0.6f, 1.0f, 1.0f}, 8.0f, 0.6f);

  std::unique_ptr<CNGameObject> crate = Load("crate.obj");
  std::unique_ptr<CNGameObject> mirror = Load("mirror.obj");
  std::unique_ptr<CNGameObject> sparks = Load("sparks.obj");
  std::unique_ptr<CNGameObject> floor = Load("floor.obj");
  if (!crate || !mirror || !sparks || !floor) return 1;
  // The glow hovers over the crate; the object file cannot place its sprites.
  if (CN3DObject* glow = crate->FindObject("sprite0")) glow->SetLocalMatrix(MatrixTranslation(0, 2.4f, 0));
  // The grid is built upright in the x-y plane, and a quarter turn about x lays it flat. At y = -1
  // it meets the underside of the crate, whose half height is 1.
  floor->SetRotation(1.5707964f, 0, 0);
  floor->SetPosition({0, -1.0f, 0});
  crate->SetPosition({-1.7f, 0, 0});
  mirror->SetPosition({1.8f, 0.2f, 0.3f});
  sparks->SetPosition({0.1f, -0.9f, -0.6f});
  // An opaque square for the crate to hide and a strip near the bottom edge, from y 420 to 460.
  // The strip's alpha of 0xA0 is 160 of 255, so about 37 percent of the scene shows through.
  const std::unique_ptr<CNWindow> hidden = Panel("scene_window.fx", 150, 200, 70, 70, 0xFFE0E040u);
  const std::unique_ptr<CNWindow> over = Panel("scene_overlay.fx", 20, 420, 600, 40, 0xA0203050u);

  // A fixed step keeps scene time independent of drawing speed: frame 90 is 3 seconds in, however
  // long the frames took.
  DeltaTime = 1.0f / 30.0f;
  int saved = 0;
  for (int frame = 1; frame <= frames; ++frame) {
    ElapsedTime += DeltaTime;
    // The camera orbits at radius 7 and height 2.6. At 0.012 radians a frame, 90 frames cover
    // about 61 degrees, and a full circle takes about 524.
    const float turn = 0.35f + 0.012f * static_cast<float>(frame);
    (void)Graphics.SetCamera(CameraRecord({std::sin(turn) * 7.0f, 2.6f, -std::cos(turn) * 7.0f}, {0, 0.3f, 0}, {0, 1, 0},
                                    0.9f, 0.5f, 60.0f));
    // Angles are computed from the frame number instead of being added up, so rounding errors do
    // not build up.
    crate->SetRotation(0, 0.02f * static_cast<float>(frame), 0);
    mirror->SetRotation(0.3f, -0.015f * static_cast<float>(frame), 0.2f);
    for (CNGameObject* object : {floor.get(), crate.get(), mirror.get(), sparks.get()}) {
      object->UpdateTransform();
      object->Update(DeltaTime);
    }
    hidden->Update(DeltaTime);
    over->Update(DeltaTime);
    (void)Graphics.Render();
    // The last frame is saved in any case, and once only even when it is also a multiple. With 90
    // frames and an interval of 40, frames 40, 80 and 90 are saved. The test for every > 0 also
    // keeps the remainder from dividing by zero.
    if (frame == frames || (every > 0 && frame % every == 0)) {
      char name[32];
      std::snprintf(name, sizeof name, "scene3d_%04d.png", frame);
      if (!Save(out / name)) return 1;
      ++saved;
    }
  }
  std::fprintf(stderr, "scene3d: %d frames drawn, %d saved in %s\n", frames, saved, out.string().c_str());
  // The game objects go before the renderer is released, so that whatever they hold of it is given
  // back while it still exists.
  crate.reset();
  mirror.reset();
  sparks.reset();
  floor.reset();
  Graphics.Release();
  platform::CloseSystem();
  // Steps out of the temporary folder before deleting it, so the process is not left in a
  // directory that is gone.
  std::filesystem::current_path(out);
  std::filesystem::remove_all(folder);
  return 0;
}
