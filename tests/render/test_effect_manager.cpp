/*
 * Checks how effect files are loaded, kept and reported by a cache on a real test device. Each
 * test writes small effects into a temporary folder and asks for them by name through Get, which
 * also catches what is printed to stderr. Successes and compile failures are remembered under the
 * name, while a missing file is not.
 */
#include "engine/render/NEffectManager.h"
#include "tests/platform/GpuDevice.h"
#include "tests/support/TempFolder.h"

namespace {

class EffectManagerTest : public GpuDeviceTest {
 protected:
  void SetUp() override {
    GpuDeviceTest::SetUp();
    cache_ = std::make_unique<CNEffectManager>(device_.get());
  }
  void TearDown() override {
    // The cache was given a bare pointer to the device, so it has to go before the base class
    // releases the device.
    cache_.reset();
    GpuDeviceTest::TearDown();
  }
  // Stderr is captured even when the caller wants no text, which keeps expected errors out of the
  // test output.
  EffectRecord* Get(const std::string& name, std::string* messages = nullptr) {
    testing::internal::CaptureStderr();
    EffectRecord* record = cache_->GetEffect(name);
    const std::string text = testing::internal::GetCapturedStderr();
    if (messages) *messages = text;
    return record;
  }
  TempFolder folder_;
  std::unique_ptr<CNEffectManager> cache_;
};

TEST_F(EffectManagerTest, CollectsTheTexParametersUpToTheFirstGap) {
  struct Case {
    const char* declarations;
    std::size_t handles;
  };
  int n = 0;
  // Counting starts at tex0 and stops at the first missing number: tex0 with tex2 gives one
  // handle, since tex1 is absent.
  for (const Case c : {Case{"texture tex0; texture tex1;", 2}, {"texture tex0; texture tex2;", 1},
                       {"texture other;", 0}, {"", 0}}) {
    const std::string name = "e" + std::to_string(n++) + ".fx";
    folder_.Write("Data/Effects/" + name, std::string(c.declarations) + " technique T { pass { } }");
    EffectRecord* record = Get(name);
    ASSERT_NE(record, nullptr) << c.declarations;
    EXPECT_EQ(record->texHandles.size(), c.handles) << c.declarations;
  }
}

TEST_F(EffectManagerTest, LoadsOnceAndLooksForAMissingFileAgain) {
  std::string messages;
  EXPECT_EQ(Get("late.fx", &messages), nullptr);
  EXPECT_NE(messages.find("can't open \"Data\\Effects\\late.fx\" effect"), std::string::npos);
  folder_.Write("Data/Effects/late.fx", "texture tex0; technique T { pass { CullMode = None; } }");
  EffectRecord* record = Get("late.fx");
  ASSERT_NE(record, nullptr);
  // With the file gone, the same pointer can only come from the cache.
  std::filesystem::remove(folder_.Path() / "Data/Effects/late.fx");
  EXPECT_EQ(Get("late.fx"), record);
}

TEST_F(EffectManagerTest, AnUnusableFileFailsWithItsMessagesAndStaysFailed) {
  int n = 0;
  for (const char* text : {"technique T { pass { CullMode = None }", "technique T { pass { Fog = 1; } }",
                           "\x01\x02\xFF binary"}) {
    // Distinct names: the diagnostics fold a message repeated word for word.
    const std::string name = "bad" + std::to_string(n++) + ".fx";
    folder_.Write("Data/Effects/" + name, std::string(text));
    std::string messages;
    EXPECT_EQ(Get(name, &messages), nullptr) << text;
    EXPECT_NE(messages.find("can't create \"Data\\Effects\\" + name + "\" effect"), std::string::npos) << messages;
    // The counter has already moved on, so 1 means the first text, the one with a syntax error.
    if (n == 1) {
      EXPECT_NE(messages.find("DXError if NEFFECTMANAGER"), std::string::npos) << messages;
    }
    // The same bytes are not compiled again in every frame.
    folder_.Write("Data/Effects/" + name, std::string("technique T { pass { } }"));
    // The file is valid by now, yet the answer is still null and nothing is printed: the failure
    // is remembered by name.
    EXPECT_EQ(Get(name, &messages), nullptr);
    EXPECT_TRUE(messages.empty()) << messages;
  }
}

TEST_F(EffectManagerTest, ReportsWhatItUnloadsOnlyWhenItHeldEffects) {
  // Destroys the cache inside the capture, because the report is written while it is being torn
  // down.
  const auto farewell = [this] {
    testing::internal::CaptureStderr();
    cache_.reset();
    return testing::internal::GetCapturedStderr();
  };
  EXPECT_EQ(farewell(), "");
  // The first farewell left the pointer null, so a new cache is needed before Get can be used.
  cache_ = std::make_unique<CNEffectManager>(device_.get());
  folder_.Write("Data/Effects/one.fx", "texture tex0; technique T { pass { CullMode = None; } }");
  ASSERT_NE(Get("one.fx"), nullptr);
  EXPECT_EQ(farewell(), "1 effects found in memory\neffects unloaded from memory successfully\n");
}

}  // namespace
