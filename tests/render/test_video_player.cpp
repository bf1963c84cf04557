/*
 * Drives the video player with a scripted stream, so a test decides how each creation, open and
 * poll turns out and counts what the player did. A test fills the shared script, the player builds
 * its stream through the factory function, and the stream reads the script at each call. The
 * script is cleared before each test, and sizes and results have to be set before Open. Most tests
 * then compare the player's texture with the one in the texture cache, because the two must stay
 * the same object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Config.h"
#include "engine/render/NGraphics.h"
#include "engine/render/NTextureManager.h"
#include "engine/render/PAVIPlayer.h"
#include "tests/render/RendererFixture.h"

namespace {

// What the fake stream does and what was done to it; the player makes its streams through a plain
// function, so the script is process-wide.
struct StreamScript {
  bool failCreation = false;
  HRESULT openResult = S_OK;
  // This is the size the stream reports for the whole video; the size handed out with each polled
  // frame is set separately below, so a test that delivers pictures fills in both.
  int width = 320;
  int height = 240;
  std::vector<platform::VideoPoll> polls;  // answered in order, then NoNewFrame
  std::vector<std::uint8_t> pixels;
  int pitch = 0;
  int frameWidth = 0;
  int frameHeight = 0;
  // Counts Start calls over all streams made since the script was last reset, not per stream.
  int starts = 0;
  int stops = 0;
  std::vector<std::string> opened;
};
StreamScript script;

class FakeStream final : public platform::VideoStream {
 public:
  HRESULT Open(const std::string& path, platform::VideoPixelFormat, bool) override {
    script.opened.push_back(path);
    return script.openResult;
  }
  void SetVolume(long) override {}
  int Width() const override { return script.width; }
  int Height() const override { return script.height; }
  void Start() override { ++script.starts; }
  void Stop() override { ++script.stops; }
  platform::VideoPoll Poll(platform::VideoFrame* frame) override {
    if (next_ >= script.polls.size()) return platform::VideoPoll::NoNewFrame;
    // The position belongs to the stream and the list to the script, so a newly opened stream
    // answers from the first entry again, while a stream that is merely restarted goes on where it
    // was.
    const platform::VideoPoll poll = script.polls[next_++];
    *frame = {script.pixels.data(), script.pitch, script.frameWidth, script.frameHeight};
    return poll;
  }

 private:
  std::size_t next_ = 0;
};

std::unique_ptr<platform::VideoStream> MakeFake() {
  // A null stream is the first way an open can fail, before any file is named.
  if (script.failCreation) return nullptr;
  return std::make_unique<FakeStream>();
}

class VideoPlayerTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    script = StreamScript{};
  }
  gpu::Texture* Registered() { return Graphics.GetTextureManager()->GetTexture("video"); }
  std::vector<std::uint8_t> TextureBytes(gpu::Texture* texture) {
    void* bits = nullptr;
    int pitch = 0;
    EXPECT_EQ(texture->LockRect(&bits, &pitch), S_OK);
    // Copies pitch times height bytes, padding included, and does so before the unlock because the
    // pointer is valid only while the texture is locked.
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(bits),
                                    static_cast<const std::uint8_t*>(bits) + static_cast<std::size_t>(pitch) * texture->Height());
    (void)texture->UnlockRect();
    return bytes;
  }
};

TEST(NextPowerOfTwo, IsStrictlyGreater) {
  // An exact power moves up to the next one, 256 to 512, and zero or a negative number still gives
  // 2.
  const std::pair<int, int> cases[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 4}, {3, 4}, {240, 256}, {256, 512}, {300, 512}, {640, 1024}};
  for (const auto& [n, expected] : cases) EXPECT_EQ(NextPowerOfTwo(n), expected) << n;
}

TEST_F(VideoPlayerTest, TextureIsReusedOnlyWhenSizeAndDepthFitAndTheCacheAlwaysHoldsTheLiveOne) {
  CPAVIPlayer player(MakeFake);
  struct Step {
    int width, height, bits;
    bool reused;
    int textureWidth, textureHeight;
    gpu::Format format;
  };
  // The order matters: each step is judged against the texture the step before it left. 300 x 200
  // rounds up to the same 512 x 256 as 320 x 240 and keeps the texture, while 256 x 256 needs 512
  // x 512.
  const Step steps[] = {
      {320, 240, 16, false, 512, 256, gpu::Format::R5G6B5},
      {320, 240, 16, true, 512, 256, gpu::Format::R5G6B5},
      {300, 200, 16, true, 512, 256, gpu::Format::R5G6B5},  // same power-of-two size
      {320, 240, 32, false, 512, 256, gpu::Format::X8R8G8B8},
      {256, 256, 32, false, 512, 512, gpu::Format::X8R8G8B8},
  };
  gpu::Texture* previous = nullptr;
  for (const Step& step : steps) {
    script.width = step.width;
    script.height = step.height;
    Config.BitsPerPixel = step.bits;
    ASSERT_EQ(player.Open("intro.avi", true), S_OK);
    gpu::Texture* texture = player.GetTexture();
    ASSERT_NE(texture, nullptr);
    // Only reuse is checked by address. A new texture may be given the address of a freed one, so
    // a differing pointer is not demanded.
    if (step.reused) {
      EXPECT_EQ(texture, previous) << step.width << "x" << step.height << " " << step.bits;
    }
    EXPECT_EQ(texture->Width(), step.textureWidth);
    EXPECT_EQ(texture->Height(), step.textureHeight);
    EXPECT_EQ(texture->GetFormat(), step.format);
    EXPECT_EQ(Registered(), texture);
    EXPECT_FALSE(player.Playing);
    previous = texture;
  }
  EXPECT_EQ(script.opened.front(), "Data\\Video\\intro.avi");
}

TEST_F(VideoPlayerTest, AFailedOpenNeverLeavesTheCacheWithAFreedTexture) {
  CPAVIPlayer player(MakeFake);
  ASSERT_EQ(player.Open("intro.avi", true), S_OK);
  gpu::Texture* first = player.GetTexture();
  struct Failure {
    const char* what;
    void (*arrange)();
  };
  // The cases fail at successive points: no stream, a refused file, then a stream that opens but
  // reports an unusable size.
  const Failure failures[] = {
      {"no stream", [] { script.failCreation = true; }},
      {"file refused", [] { script.openResult = VFW_E_INVALID_FILE_FORMAT; }},
      {"huge frame", [] { script.width = platform::kMaxVideoSide + 1; }},
      {"empty frame", [] { script.height = 0; }},
  };
  for (const Failure& failure : failures) {
    // Starting from a fresh script leaves one failure active at a time and brings the start count
    // back to 0.
    script = StreamScript{};
    failure.arrange();
    testing::internal::CaptureStderr();
    EXPECT_LT(player.Open("intro.avi", true), 0) << failure.what;
    testing::internal::GetCapturedStderr();
    // The earlier texture is kept, still registered, and nothing plays.
    EXPECT_EQ(player.GetTexture(), first) << failure.what;
    EXPECT_EQ(Registered(), first) << failure.what;
    // Play returns true even with nothing to play, so the flag and the start count below are what
    // show that no playback began.
    EXPECT_TRUE(player.Play());
    EXPECT_FALSE(player.Playing) << failure.what;
    EXPECT_EQ(script.starts, 0) << failure.what;
  }
}

TEST_F(VideoPlayerTest, ALostDeviceFailsTheOpenAndChangesNothing) {
  CPAVIPlayer player(MakeFake);
  Graphics.GetDevice()->MarkLost();
  EXPECT_EQ(player.Open("intro.avi", true), E_FAIL);
  EXPECT_EQ(player.GetTexture(), nullptr);
  // No path reached a stream, so the lost device was noticed before the file was tried.
  EXPECT_TRUE(script.opened.empty());
}

TEST_F(VideoPlayerTest, PlaysStopsAndLoopsAsTheStateMachineSays) {
  // Each Update takes one answer: the first leaves the video playing, the second ends it.
  script.polls = {platform::VideoPoll::NoNewFrame, platform::VideoPoll::Ended};
  CPAVIPlayer player(MakeFake);
  ASSERT_EQ(player.Open("intro.avi", true), S_OK);
  EXPECT_TRUE(player.Play());
  EXPECT_TRUE(player.Play());  // already playing: not started again
  EXPECT_TRUE(player.Playing);
  EXPECT_EQ(script.starts, 1);
  player.Update(0.016f);
  EXPECT_TRUE(player.Playing);
  player.Update(0.016f);  // the end without loop
  EXPECT_FALSE(player.Playing);
  player.Update(0.016f);
  EXPECT_EQ(script.starts, 1);

  script.polls = {platform::VideoPoll::Ended};
  ASSERT_EQ(player.Open("intro.avi", true), S_OK);
  player.Loop = true;
  EXPECT_TRUE(player.Play());
  player.Update(0.016f);  // the end with loop: from the first frame again
  EXPECT_TRUE(player.Playing);
  // The count runs on from the first half: one start there, one from this Play and one from the
  // loop make 3.
  EXPECT_EQ(script.starts, 3);

  player.Stop();
  EXPECT_FALSE(player.Playing);
  EXPECT_TRUE(player.Play());  // a stopped video must be opened again
  EXPECT_FALSE(player.Playing);
  EXPECT_EQ(script.starts, 3);
}

TEST_F(VideoPlayerTest, ADeviceResetDuringAVideoEndsItSoNoOwnerWaitsForEver) {
  CPAVIPlayer player(MakeFake);
  // Reset takes no player as an argument, so the test publishes this one first.
  ActiveVideoPlayer = &player;
  ASSERT_EQ(player.Open("intro.avi", true), S_OK);
  EXPECT_TRUE(player.Play());
  Graphics.Reset();
  EXPECT_FALSE(player.Playing);
  EXPECT_EQ(Registered(), player.GetTexture());  // the last frame stays to be drawn
  EXPECT_TRUE(player.Play());
  EXPECT_FALSE(player.Playing);
}

TEST_F(VideoPlayerTest, DestroyingThePlayerUnregistersItsTexture) {
  {
    // Leaving the inner scope destroys the player, which has to clear both the global pointer and
    // the cache entry, or they would dangle.
    CPAVIPlayer player(MakeFake);
    ActiveVideoPlayer = &player;
    ASSERT_EQ(player.Open("intro.avi", true), S_OK);
  }
  EXPECT_EQ(ActiveVideoPlayer, nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Registered(), nullptr);
  testing::internal::GetCapturedStderr();
}

TEST_F(VideoPlayerTest, FrameRowsAreCopiedAtTheSmallerPitchAndNeverPastTheRows) {
  // A 3 x 3 frame of 4-byte pixels into a 4 x 4 texture: the frame's pitch is 12, the texture's 16.
  script.width = script.frameWidth = 3;
  script.height = script.frameHeight = 3;
  script.pitch = 12;
  // The bytes run from 1 to 36 and none is zero, so a zero found in the texture cannot have come
  // from the frame.
  for (int i = 0; i < 36; ++i) script.pixels.push_back(static_cast<std::uint8_t>(i + 1));
  script.polls = {platform::VideoPoll::NewFrame};
  Config.BitsPerPixel = 32;
  CPAVIPlayer player(MakeFake);
  ASSERT_EQ(player.Open("intro.avi", true), S_OK);
  EXPECT_TRUE(player.Play());
  player.Update(0.016f);
  const std::vector<std::uint8_t> bytes = TextureBytes(player.GetTexture());
  ASSERT_EQ(bytes.size(), 64u);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 16; ++column) {
      // Row 2 starts with 2 * 12 + 0 + 1 = 25. The last 4 bytes of each row and the whole fourth
      // row must stay 0. Copying 16 bytes a row would put the next row's pixels there, and for the
      // last row would read up to byte 40 of a 36-byte frame.
      const std::uint8_t expected = row < 3 && column < 12 ? static_cast<std::uint8_t>(row * 12 + column + 1) : 0;
      EXPECT_EQ(bytes[static_cast<std::size_t>(row * 16 + column)], expected) << row << "," << column;
    }
  }
}

}  // namespace
