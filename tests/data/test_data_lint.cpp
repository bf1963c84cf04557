// Loads every generated data file through the engine's own loaders and checks that the names the
// code asks for exist. To cover a new kind of file, add its extension and check to kFileKinds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <set>

#include "engine/core/NFileReader.h"
#include "engine/core/NLoader.h"
#include "engine/core/NSpline.h"
#include "engine/core/StringTable.h"
#include "engine/core/TextHelpers.h"
#include "platform/gpu/EffectDescription.h"
#include "platform/gpu/GpuTypes.h"

namespace {
namespace fs = std::filesystem;

const fs::path kGameFolder = SKYVARRE_GAME_DATA_DIR;

// Texts read line by line through CNParser: the rules that keep a line from being dropped silently.
// (Effect files have a parser of their own, comments included.)
const std::set<std::string> kTextExtensions = {".txt", ".str", ".act", ".int", ".fnt"};

// The game-relative path in the form the game asks for it ("Data\Splines\spline1.spl").
std::string GamePath(const fs::path& file) {
  std::string path = fs::relative(file, kGameFolder).string();
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

std::vector<std::string> StringKeysTheCodeAsksFor() {
  std::vector<std::string> keys = {"player", "about", "bullet", "bullets", "no_bullets"};
  for (int i = 0; i <= 17; ++i) keys.push_back("help" + std::to_string(i));
  for (int i = 1; i <= 9; ++i) keys.push_back("intro" + std::to_string(i));
  for (int i = 1; i <= 9; ++i) keys.push_back("outro" + std::to_string(i));
  for (int i = 1; i <= 11; ++i) keys.push_back("clevel" + std::to_string(i));
  for (int i = 1; i <= 7; ++i) keys.push_back("about" + std::to_string(i));
  return keys;
}

void CheckStringTable(const std::string& path) {
  if (path != "Data\\zevlin.str") return;
  StringTable.clear();
  ASSERT_EQ(CNLoader().LoadStrings(), S_OK);
  for (const std::string& key : StringKeysTheCodeAsksFor()) {
    EXPECT_FALSE(StringTable[key].empty()) << "string table lacks " << key;
  }
}

// Every window effect: its first valid technique declares "tex0", binds it on stage 0, draws both
// windings and modulates colour and alpha by the vertex colour.
void CheckEffect(const std::string& path) {
  using gpu::EffectAssignment;
  CNFileReader reader(path, false);
  ASSERT_EQ(reader.Load(), S_OK);
  gpu::EffectDescription effect;
  std::string error;
  ASSERT_TRUE(gpu::ParseEffect({reinterpret_cast<const char*>(reader.GetData()), reader.GetSize()}, &effect, &error))
      << error;
  const auto technique = std::find_if(effect.techniques.begin(), effect.techniques.end(),
                                      [](const gpu::EffectTechnique& t) { return t.valid; });
  ASSERT_NE(technique, effect.techniques.end()) << "no valid technique";
  ASSERT_FALSE(effect.textures.empty());
  EXPECT_EQ(effect.textures[0], "tex0");
  std::map<std::pair<int, int>, std::uint32_t> stage0, render;
  bool boundTex0 = false;
  for (const auto& pass : technique->passes) {
    for (const EffectAssignment& a : pass.assignments) {
      if (a.target == EffectAssignment::Target::Render) render[{a.state, 0}] = a.value;
      if (a.target == EffectAssignment::Target::Stage && a.index == 0) stage0[{a.state, 0}] = a.value;
      boundTex0 = boundTex0 || (a.target == EffectAssignment::Target::Texture && a.index == 0 && a.value == 0);
    }
  }
  auto state = [](auto s) { return std::pair{static_cast<int>(s), 0}; };
  EXPECT_TRUE(boundTex0);
  EXPECT_EQ(render[state(gpu::RenderState::CullMode)], gpu::cull::None);
  using gpu::StageState;
  for (auto [op, arg1, arg2] : {std::tuple{StageState::ColorOp, StageState::ColorArg1, StageState::ColorArg2},
                                {StageState::AlphaOp, StageState::AlphaArg1, StageState::AlphaArg2}}) {
    EXPECT_EQ(stage0[state(op)], gpu::top::Modulate);
    EXPECT_EQ(stage0[state(arg1)], gpu::ta::Texture);
    EXPECT_EQ(stage0[state(arg2)], gpu::ta::Diffuse);
  }
}

// Every path file loads into a path with length and track nodes (where the waves' paths go is
// checked with the wave table).
void CheckSpline(const std::string& path) {
  const std::string prefix = "Data\\Splines\\";
  ASSERT_EQ(path.rfind(prefix, 0), 0u);
  CNSpline spline;
  ASSERT_TRUE(spline.Load(path.substr(prefix.size())));
  EXPECT_GT(spline.GetLength(), 0.0f);
  EXPECT_FALSE(spline.GetNodes().empty());
}

struct FileKind {
  const char* extension;
  std::function<void(const std::string& path)> check;
};

const FileKind kFileKinds[] = {
    {".str", CheckStringTable},
    {".fx", CheckEffect},
    {".spl", CheckSpline},
};

class DataLint : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(kGameFolder / "Data")) << "run datagen first";
    previous_ = fs::current_path();
    fs::current_path(kGameFolder);
  }
  void TearDown() override { fs::current_path(previous_); }

  static std::vector<fs::path> DataFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kGameFolder / "Data")) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
  fs::path previous_;
};

}  // namespace

TEST_F(DataLint, EveryFileLoadsThroughItsLoader) {
  for (const fs::path& file : DataFiles()) {
    for (const FileKind& kind : kFileKinds) {
      if (file.extension() == kind.extension) {
        SCOPED_TRACE(GamePath(file));
        kind.check(GamePath(file));
      }
    }
  }
}

TEST_F(DataLint, TextFilesLoseNoLines) {
  for (const fs::path& file : DataFiles()) {
    if (!kTextExtensions.count(file.extension().string())) continue;
    CNFileReader reader(GamePath(file), false);
    ASSERT_EQ(reader.Load(), S_OK) << GamePath(file);
    const std::string text(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
    std::size_t number = 0, start = 0;
    while (start < text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      std::string line = text.substr(start, end - start);
      start = end + 1;
      ++number;
      Trim(line);
      const std::string where = GamePath(file) + ":" + std::to_string(number);
      EXPECT_EQ(line.find("//"), std::string::npos) << where << " holds \"//\"";
      EXPECT_NE(line, "[]") << where << " ends the file";
      const bool marker = line.find("/*") != std::string::npos || line.find("*/") != std::string::npos;
      EXPECT_TRUE(!marker || line == "/*" || line == "*/") << where << " mixes a comment marker with data";
    }
  }
}

TEST_F(DataLint, TheRendererFindsTheEffectsAndTexturesItNames) {
  for (const char* name : {"Data/Effects/font.fx", "Data/Effects/interface_.fx", "Data/Textures/black.tga"}) {
    EXPECT_TRUE(fs::is_regular_file(kGameFolder / name)) << name;
  }
}

TEST_F(DataLint, TheFilesTheCodeAsksForExist) {
  std::vector<std::string> required = {"Data/zevlin.str"};
  for (int i = 1; i <= 10; ++i) required.push_back("Data/Splines/spline" + std::to_string(i) + ".spl");
  for (const std::string& file : required) EXPECT_TRUE(fs::is_regular_file(kGameFolder / file)) << file;
}

// The tests make their fixtures in their own folders: none is written into the game's data, and so
// none is packed into its archive. Names match without regard to case, as the game's paths do.
TEST_F(DataLint, NoTestFixtureIsPartOfTheGame) {
  for (const fs::path& file : DataFiles()) {
    std::string name = file.filename().string();
    ToLower(name);
    EXPECT_FALSE(name.starts_with("test_") || name.starts_with("uitest")) << GamePath(file);
  }
}

TEST_F(DataLint, TheSavesFolderExists) {
  ASSERT_TRUE(fs::is_directory(kGameFolder / "Data" / "Saves"));
}
