// Where frames are drawn and who runs the driver's work: straight into the window's back buffer
// where it holds the frame as it is, off-screen for another window size; GL calls run on the
// driver's own thread unless turned off. Every path draws the same pixels. Threaded dispatch is
// decided once per process, so each path draws in a process of its own.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/render/RendererFixture.h"

namespace {
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Batches longer than one draw of the device (170 quads), three effects, quads that end half a
// pixel past every edge of the frame, and turned quads whose edges cross pixels at odd angles.
std::vector<std::unique_ptr<CNWindow>> MakeScene() {
  std::vector<std::unique_ptr<CNWindow>> windows;
  auto add = [&windows](const char* effect, const char* texture, int x, int y, int w, int h, std::uint32_t colour,
                        float rotation = 0.0f) {
    auto window = std::make_unique<CNWindow>("w" + std::to_string(windows.size()), w, h, 0, 0, 4, 2);
    window->SetEffect(effect);
    window->SetTexture(texture, 0);
    window->colour = colour;
    window->SetPosition(x, y);
    window->rotation = rotation;
    windows.push_back(std::move(window));
  };
  add("test_opaque.fx", "test_grid.tga", -3, -2, kWidth + 6, kHeight + 4, 0xFFFFFFFFu);
  for (int i = 0; i < 400; ++i) {
    const std::uint32_t colour = 0x80000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0xFFFFFF);
    add("test_blend.fx", "test_half.tga", (i * 37) % (kWidth + 8) - 6, (i * 53) % (kHeight + 8) - 6, 7, 5, colour);
  }
  for (int i = 0; i < 250; ++i) {
    add("test_add.fx", "test_grid.tga", (i * 29) % kWidth, (i * 17) % kHeight, 9, 9, 0xFF406080u, 0.1f * i);
  }
  add("test_blend.fx", "test_white.tga", kWidth - 2, kHeight - 2, 10, 10, 0xC0FF2020u);
  return windows;
}

int DriverThreads() {
  int threads = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    // Mesa names its dispatch thread "<program>:gl0".
    if (name.find(":gl") != std::string::npos) ++threads;
  }
  return threads;
}

struct Drawn {
  std::vector<std::uint32_t> frame;
  bool inWindow = false;
  int driverThreads = 0;
};

// The second frame of the scene (the first sets up every cache), as presented.
Drawn DrawScene(bool threaded, int windowWidth, int windowHeight) {
  Drawn drawn;
  TempFolder folder;
  testdata::WriteRendererData(folder.Path());
  platform::SetThreadedGlDispatch(threaded);
  gpu::KeepPresentedFrames(true);
  Config = ConfigRecord{};
  Config.ScreenWidth = kWidth;
  Config.ScreenHeight = kHeight;
  HWND window = CreateTestWindow("FramePath", windowWidth, windowHeight);
  if (!window || FAILED(Graphics.Init(window))) return drawn;
  const auto scene = MakeScene();
  for (int frame = 0; frame < 2; ++frame) {
    for (const auto& w : scene) {
      w->SetPosition(w->GetX(), w->GetY());
      Graphics.AddWindow(w.get());
    }
    if (FAILED(Graphics.Render())) return drawn;
  }
  Graphics.GetDevice()->ReadBackBuffer(&drawn.frame);
  drawn.inWindow = Graphics.GetDevice()->FrameInWindow();
  drawn.driverThreads = DriverThreads();
  Graphics.Release();
  platform::CloseSystem();
  return drawn;
}

// The child is this test binary started afresh: a forked copy of a process whose earlier tests
// started the driver's threads could wait for ever on a lock one of them held.
constexpr const char* kChildRequest = "SKYVARRE_FRAME_PATH_CHILD";

// The child's side: draws as the request says and writes the result to the parent's pipe.
[[noreturn]] void ServeChild(const char* request) {
  int threaded = 0, windowWidth = 0, windowHeight = 0, out = -1;
  if (std::sscanf(request, "%d,%d,%d,%d", &threaded, &windowWidth, &windowHeight, &out) != 4) _exit(1);
  const Drawn drawn = DrawScene(threaded != 0, windowWidth, windowHeight);
  const int header[3] = {drawn.inWindow ? 1 : 0, drawn.driverThreads, static_cast<int>(drawn.frame.size())};
  bool written = write(out, header, sizeof header) == sizeof header;
  const auto bytes = static_cast<ssize_t>(drawn.frame.size() * sizeof(std::uint32_t));
  written = written && write(out, drawn.frame.data(), bytes) == bytes;
  _exit(written ? 0 : 1);
}

Drawn DrawInChild(bool threaded, int windowWidth, int windowHeight) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
  variables.push_back(std::string(kChildRequest) + "=" + (threaded ? "1" : "0") + "," + std::to_string(windowWidth) +
                      "," + std::to_string(windowHeight) + "," + std::to_string(channel[1]));
  std::vector<char*> environment;
  for (std::string& v : variables) environment.push_back(v.data());
  environment.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=FramePath.EveryPathDrawsTheSamePixels";
  char* arguments[] = {program.data(), filter.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) {
    close(channel[0]);
    close(channel[1]);
    return {};
  }
  close(channel[1]);
  Drawn drawn;
  auto readAll = [&channel](void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
      const ssize_t got = read(channel[0], at, size);
      if (got <= 0) return false;
      at += got;
      size -= static_cast<std::size_t>(got);
    }
    return true;
  };
  int header[3] = {};
  if (readAll(header, sizeof header) && header[2] >= 0) {
    drawn.inWindow = header[0] != 0;
    drawn.driverThreads = header[1];
    drawn.frame.resize(static_cast<std::size_t>(header[2]));
    if (!readAll(drawn.frame.data(), drawn.frame.size() * sizeof(std::uint32_t))) drawn.frame.clear();
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return drawn;
}
}  // namespace

TEST(FramePath, EveryPathDrawsTheSamePixels) {
  if (const char* request = std::getenv(kChildRequest)) ServeChild(request);
  const Drawn reference = DrawInChild(true, kWidth, kHeight);
  ASSERT_EQ(reference.frame.size(), static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_TRUE(reference.inWindow);
  EXPECT_GT(reference.driverThreads, 0);
  struct Case {
    const char* what;
    bool threaded;
    int windowWidth, windowHeight;
    bool inWindow;
  };
  const Case cases[] = {
      {"calls run on this thread", false, kWidth, kHeight, true},
      {"a window of another size: off-screen, presented scaled", true, 2 * kWidth, 2 * kHeight, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawn drawn = DrawInChild(c.threaded, c.windowWidth, c.windowHeight);
    EXPECT_EQ(drawn.inWindow, c.inWindow);
    EXPECT_EQ(drawn.driverThreads > 0, c.threaded);
    ASSERT_EQ(drawn.frame.size(), reference.frame.size());
    int differing = 0;
    for (std::size_t i = 0; i < drawn.frame.size(); ++i) differing += drawn.frame[i] != reference.frame[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
}
