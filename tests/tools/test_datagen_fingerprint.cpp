#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tools/datagen/Fingerprint.h"

namespace fs = std::filesystem;

namespace {

// A copy of the sources the generator reads, so the test may change them.
class FingerprintTest : public testing::Test {
 protected:
  // Also run again by a case to start from the sources as they are.
  void SetUp() override {
    for (const char* folder : {"tools/datagen", "engine", "platform"}) {
      fs::create_directories(folder_.Path() / folder);
      fs::copy(fs::path(SKYVARRE_SOURCE_DIR) / folder, folder_.Path() / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }

  std::string Fingerprint(const datagen::Module& module) const {
    return datagen::ModuleFingerprint(folder_.Path(), module);
  }

  void Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = ReadFileText(folder_.Path() / file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    folder_.Write(file, text.replace(at, from.size(), to));
  }

  TempFolder folder_;
  // Each names only its own file, as a module does; what it includes is found.
  const datagen::Module textures_{"render-textures", {"RenderTextures.cpp"}, nullptr};
  const datagen::Module strings_{"strings", {"Strings.cpp"}, nullptr};
};

TEST_F(FingerprintTest, FollowsIncludesToTheSharedCodeAndItsImplementation) {
  const auto sources = datagen::ModuleSources(folder_.Path(), textures_);
  for (const char* expected : {"tools/datagen/RenderTextures.cpp", "tools/datagen/RgbaImage.h",
                               "tools/datagen/RgbaImage.cpp", "tools/datagen/Module.h", "tools/datagen/Module.cpp"}) {
    EXPECT_NE(std::find(sources.begin(), sources.end(), expected), sources.end()) << expected;
  }
}

TEST_F(FingerprintTest, AChangedSharedSourceChangesExactlyTheModulesThatUseIt) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    bool texturesChange;
    bool stringsChange;
  };
  const Case cases[] = {
      // The default alpha of the shared image code: textures depend on it, strings do not.
      {"tools/datagen/RgbaImage.h", "a = 0;", "a = 255;", true, false},
      {"tools/datagen/RgbaImage.cpp", "namespace datagen", "// changed\nnamespace datagen", true, false},
      // The output code every module includes.
      {"tools/datagen/Module.cpp", "namespace datagen", "// changed\nnamespace datagen", true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string textures = Fingerprint(textures_);
    const std::string strings = Fingerprint(strings_);
    Replace(c.file, c.from, c.to);
    EXPECT_EQ(Fingerprint(textures_) != textures, c.texturesChange) << c.file;
    EXPECT_EQ(Fingerprint(strings_) != strings, c.stringsChange) << c.file;
  }
}

TEST_F(FingerprintTest, UnchangedSourcesGiveTheSameFingerprint) {
  EXPECT_EQ(Fingerprint(textures_), Fingerprint(textures_));
  EXPECT_NE(Fingerprint(textures_), Fingerprint(strings_));
}

}  // namespace
