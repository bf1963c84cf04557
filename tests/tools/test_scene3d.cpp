// The 3D viewer renders its generated scene into PNG frames that show it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>

#include "platform/gpu/ImageDecode.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(Scene3dViewer, SavesFramesOfTheLitTexturedScene) {
  TempFolder folder;
  const std::string command = std::string(SKYVARRE_TOOLS_DIR) + "/scene3d --frames 40 --every 20 --out " +
                              folder.Path().string() + " 2> run.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder.Read("run.txt");
  for (const char* name : {"scene3d_0020.png", "scene3d_0040.png"}) {
    const std::string bytes = folder.Read(name);
    gpu::DecodedImage image;
    ASSERT_TRUE(gpu::DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, &image)) << name;
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    // A scene, not a black or single-coloured frame: many colours, most of the frame covered.
    std::set<std::uint32_t> colours;
    std::size_t covered = 0;
    for (std::size_t p = 0; p < image.pixels.size(); p += 4) {
      const std::uint32_t rgb = image.pixels[p] << 16 | image.pixels[p + 1] << 8 | image.pixels[p + 2];
      colours.insert(rgb);
      covered += rgb != 0 ? 1 : 0;
    }
    EXPECT_GT(colours.size(), 200u) << name;
    EXPECT_GT(covered, image.pixels.size() / 4 / 2) << name;
  }
}

}  // namespace
