/*
 * Checks how the texture cache turns a name into a texture: where it looks, what it keeps between
 * calls and what it prints on failure. The tests write small images to a temporary folder, ask a
 * new cache for them by name and compare pointers, widths and captured stderr text. The archive
 * list is process-wide, so the fixture empties it before and after each test; otherwise an archive
 * mounted by one test could answer a lookup in another.
 */
#include "engine/core/ArchiveBuilder.h"
#include "engine/core/GameArchives.h"
#include "engine/render/NTextureManager.h"
#include "tests/platform/GpuDevice.h"
#include "tests/support/TempFolder.h"
#include "tools/testdata/ArgbTga.h"

namespace {

class TextureManagerTest : public GpuDeviceTest {
 protected:
  void SetUp() override {
    GpuDeviceTest::SetUp();
    ArchiveList.clear();
    cache_ = std::make_unique<CNTextureManager>(device_.get());
  }
  void TearDown() override {
    // The cache was built on the raw device pointer, so it goes before the base class tears the
    // device down.
    cache_.reset();
    ArchiveList.clear();
    GpuDeviceTest::TearDown();
  }
  TempFolder folder_;
  std::unique_ptr<CNTextureManager> cache_;
};

TEST_F(TextureManagerTest, FindsLooseFilesThenTheJpgNameLooseOrArchived) {
  // Any image format may sit behind a name: the decoder looks at the bytes.
  folder_.Write("Data/Textures/loose.tga", testdata::SolidTga(2, 2, 0xFF00FF00u));
  folder_.Write("Data/Textures/fallback.jpg", testdata::SolidTga(3, 1, 0xFF0000FFu));
  folder_.Write("data/game1.dat", BuildArchive("data", {{"Textures\\packed.jpg", testdata::SolidTga(5, 1, 0xFFFFFFFFu)},
                                                        {"Textures\\packedonly.tga", testdata::SolidTga(1, 1, 0xFFFFFFFFu)}}));
  ASSERT_EQ(MountGameArchives(), S_OK);
  struct Case {
    const char* name;
    int width;  // 0: not found
  };
  // Each image has its own width, so the width tells which file answered: "fallback.tga" gives 3
  // from fallback.jpg and "packed.tga" gives 5 from the archive's packed.jpg. "packedonly.tga"
  // lies in the archive under its own name and still isn't found, because archives are asked for
  // the jpg name.
  for (const Case c : {Case{"loose.tga", 2}, {"LOOSE.TGA", 2}, {"fallback.tga", 3}, {"packed.tga", 5},
                       {"packedonly.tga", 0}, {"missing.tga", 0}, {"", 0}}) {
    testing::internal::CaptureStderr();
    gpu::Texture* texture = cache_->GetTexture(c.name);
    const std::string messages = testing::internal::GetCapturedStderr();
    if (c.width == 0) {
      EXPECT_EQ(texture, nullptr) << c.name;
      EXPECT_NE(messages.find("can't load"), std::string::npos) << c.name;
    } else {
      ASSERT_NE(texture, nullptr) << c.name;
      EXPECT_EQ(texture->Width(), c.width) << c.name;
      EXPECT_EQ(cache_->GetImageInfo(c.name).width, c.width) << c.name;
    }
  }
}

TEST_F(TextureManagerTest, LoadsOncePerNameAndRetriesFailures) {
  folder_.Write("Data/Textures/a.tga", testdata::SolidTga(1, 1, 0xFFFFFFFFu));
  gpu::Texture* first = cache_->GetTexture("a.tga");
  ASSERT_NE(first, nullptr);
  // With the file gone, the same pointer can come only from the cache, not from a second load.
  std::filesystem::remove(folder_.Path() / "Data/Textures/a.tga");
  EXPECT_EQ(cache_->GetTexture("a.tga"), first);
  // Names that differ in case are their own entries (the file is the same).
  folder_.Write("Data/Textures/a.tga", testdata::SolidTga(1, 1, 0xFFFFFFFFu));
  gpu::Texture* other = cache_->GetTexture("A.tga");
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, first);
  testing::internal::CaptureStderr();
  EXPECT_EQ(cache_->GetTexture("late.tga"), nullptr);
  testing::internal::GetCapturedStderr();
  // A miss is not remembered: the file appears after the first failure and the next call loads it.
  folder_.Write("Data/Textures/late.tga", testdata::SolidTga(1, 1, 0xFFFFFFFFu));
  EXPECT_NE(cache_->GetTexture("late.tga"), nullptr);
}

TEST_F(TextureManagerTest, VideoIsBorrowedAndMissingUntilRegistered) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(cache_->GetTexture("video"), nullptr);
  // The jpg name replaces the last three characters, dot or no dot, so "video" becomes "vijpg".
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Data\\Textures\\vijpg"), std::string::npos);
  auto frame = std::make_unique<gpu::Texture>(4, 4, gpu::Format::X8R8G8B8, false);
  cache_->SetVideoTexture(frame.get());
  EXPECT_EQ(cache_->GetTexture("video"), frame.get());
  // The cache lets go of it without releasing it.
  cache_.reset();
  EXPECT_EQ(frame->Width(), 4);
}

TEST_F(TextureManagerTest, DamagedImagesGiveNoTextureAndAMessage) {
  auto truncated = testdata::SolidTga(8, 8, 0xFFFFFFFFu);
  // Thirty bytes hold the 18-byte TGA header but not 64 pixels, so the damage lies in the pixel
  // data.
  truncated.resize(30);
  folder_.Write("Data/Textures/truncated.tga", truncated);
  folder_.Write("Data/Textures/text.tga", std::string("not an image at all"));
  for (const char* name : {"truncated.tga", "text.tga"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache_->GetTexture(name), nullptr) << name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("can't load"), std::string::npos) << name;
  }
}

}  // namespace
