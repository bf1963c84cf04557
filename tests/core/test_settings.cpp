/*
 * Checks how CNLoader writes the settings to a text file and reads them back into the global
 * Config record. Because Config is shared by all tests, each one that depends on its contents
 * resets or fills it first. Loading parses "name value" lines, replaces values out of range with
 * defaults and leaves the record alone when the file is missing. Saving writes a fixed set of
 * lines with fractions rounded to two decimals.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Config.h"
#include "engine/core/NLoader.h"
#include "tests/support/TempFolder.h"

namespace {
// The exact text saved for a default record: fractions have two decimals, blank lines are part of
// the form, and Difficulty has no line.
const char kDefaultsFile[] =
    "ScreenWidth 640\n"
    "ScreenHeight 480\n"
    "FullScreen 0\n"
    "BitsPerPixel 16\n"
    "\n"
    "Channels 2\n"
    "Frequency 22050\n"
    "BitRate 8\n"
    "\n"
    "MusicVolume 0.50\n"
    "SoundVolume 0.50\n"
    "MotionBlur 0.00\n"
    "Mouse 0.50\n"
    "UseMouse 1\n"
    "TwoPlayers 0\n"
    "AllLevels 0\n"
    "Helpers 1\n";

// Ties references to the fields so that two records compare with ==. The record must outlive the
// tuple, and a field left out here would go unchecked in the range test.
auto Fields(const ConfigRecord& c) {
  return std::tie(c.ScreenWidth, c.ScreenHeight, c.FullScreen, c.BitsPerPixel, c.Channels, c.Frequency, c.BitRate,
                  c.MusicVolume, c.SoundVolume, c.MotionBlur, c.Difficulty, c.UseMouse, c.TwoPlayers, c.AllLevels,
                  c.Mouse, c.Helpers);
}

ConfigRecord LoadedFrom(const TempFolder& folder, const std::string& text) {
  folder.Write("zevlin.cfg", text);
  // Fields the text does not mention must show their defaults, not what an earlier load left
  // behind.
  Config = ConfigRecord{};
  CNLoader loader;
  EXPECT_EQ(loader.LoadConfig("zevlin.cfg"), S_OK);
  return Config;
}
}  // namespace

TEST(Settings, SavingTheDefaultsWritesTheFixedForm) {
  TempFolder folder;
  Config = ConfigRecord{};
  CNLoader().SaveConfig("zevlin.cfg");
  EXPECT_EQ(folder.Read("zevlin.cfg"), kDefaultsFile);
  // No file may remain under the temporary name once the save is done.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".zevlin.cfg.tmp"));
}

TEST(Settings, LinesAreParsedWithTheirQuirks) {
  TempFolder folder;
  struct Case {
    const char* text;
    // A pointer to member lets each row name the one field it checks.
    std::int32_t ConfigRecord::*field;
    std::int32_t expected;
  };
  // Where a row expects the default, such as 640, the line had no effect. Names match in any case
  // and a carriage return does not spoil the number. UseMouse keeps -4 as it stands, unlike
  // FullScreen, which is reduced to 0 or 1.
  const Case cases[] = {
      {"ScreenWidth 800\n", &ConfigRecord::ScreenWidth, 800},
      {"screenwidth 1024\r\nScreenHeight 768\r\n", &ConfigRecord::ScreenHeight, 768},
      {"SCREENWIDTH 800\nScreenWidth 1024\n", &ConfigRecord::ScreenWidth, 1024},  // the last wins
      {"ScreenWidth\n", &ConfigRecord::ScreenWidth, 640},                           // no value
      {"ScreenWidth\t800\n", &ConfigRecord::ScreenWidth, 640},                      // a single token
      {"[ScreenWidth 800]\n", &ConfigRecord::ScreenWidth, 800},                     // section text counts
      {"Channels 1\nDifficulty 3\n", &ConfigRecord::Difficulty, 0},                 // never stored
      {"TwoPlayers 1 extra\n", &ConfigRecord::TwoPlayers, 1},
      {"Helpers 0 // off\n", &ConfigRecord::Helpers, 1},                            // the line is dropped
      {"UseMouse -4\n", &ConfigRecord::UseMouse, -4},
      {"TwoPlayers  1\n", &ConfigRecord::TwoPlayers, 0},                           // two spaces read 0
      {"AllLevels 1\n[]\nAllLevels 0\n", &ConfigRecord::AllLevels, 1},              // "[]" ends the file
  };
  for (const Case& c : cases) EXPECT_EQ(LoadedFrom(folder, c.text).*c.field, c.expected) << c.text;
}

TEST(Settings, FullScreenIsAFlag) {
  TempFolder folder;
  EXPECT_EQ(LoadedFrom(folder, "fullscreen 5\n").FullScreen, 1);
  EXPECT_EQ(LoadedFrom(folder, "FULLSCREEN 0\n").FullScreen, 0);
  // The low byte of 256 is zero, so a conversion that kept only that byte would wrongly give 0.
  EXPECT_EQ(LoadedFrom(folder, "FullScreen 256\n").FullScreen, 1);
}

TEST(Settings, ValuesOutOfRangeFallBackToTheirDefaults) {
  TempFolder folder;
  struct Case {
    const char* line;
    ConfigRecord expected;
  };
  // Builds a default record with one field changed; generic parameters let it serve both int and
  // float fields. Comparing whole records also shows that a line changed nothing else.
  auto with = [](auto field, auto value) {
    ConfigRecord r;
    r.*field = value;
    return r;
  };
  // An empty record means that the value was refused. Rows sit on both sides of a limit, such as
  // 319 and 320 or 7680 and 7681. Bit depths are a set, not a range: 24 is refused though 16 and
  // 32 are valid. A nan compares false with every bound, so a test for "too low or too high" alone
  // would let it through.
  const Case cases[] = {
      {"ScreenWidth  800", {}},  // two spaces read 0, which is out of range
      {"ScreenWidth 319", {}},
      {"ScreenWidth 320", with(&ConfigRecord::ScreenWidth, 320)},
      {"ScreenWidth 7680", with(&ConfigRecord::ScreenWidth, 7680)},
      {"ScreenWidth 7681", {}},
      {"ScreenHeight 239", {}},
      {"ScreenHeight 4320", with(&ConfigRecord::ScreenHeight, 4320)},
      {"BitsPerPixel 24", {}},
      {"BitsPerPixel 32", with(&ConfigRecord::BitsPerPixel, 32)},
      {"Channels 0", {}},
      {"Channels 1", with(&ConfigRecord::Channels, 1)},
      {"Channels 6", {}},
      {"Frequency 7999", {}},
      {"Frequency 96000", with(&ConfigRecord::Frequency, 96000)},
      {"BitRate 16", with(&ConfigRecord::BitRate, 16)},
      {"BitRate 12", {}},
      {"MusicVolume -1", {}},
      {"MusicVolume 1", with(&ConfigRecord::MusicVolume, 1.0f)},
      {"SoundVolume 1.01", {}},
      {"SoundVolume nan", {}},
      {"MotionBlur 2", {}},
      {"Mouse 0", with(&ConfigRecord::Mouse, 0.0f)},
      {"Mouse inf", {}},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    const ConfigRecord loaded = LoadedFrom(folder, std::string(c.line) + "\n");
    // Ends the capture and drops the text; this test checks values, not messages.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Fields(loaded) == Fields(c.expected)) << c.line;
  }
}

TEST(Settings, RoundTripsThroughTheFileRoundedToHundredths) {
  TempFolder folder;
  Config = ConfigRecord{};
  Config.ScreenWidth = 1024;
  Config.ScreenHeight = 768;
  Config.FullScreen = 1;
  // About 0.0667, which is written as 0.07.
  Config.SoundVolume = 1.0f / 15.0f;
  Config.Mouse = 0.125f;
  Config.Difficulty = 3;
  CNLoader loader;
  loader.SaveConfig("zevlin.cfg");
  const std::string text = folder.Read("zevlin.cfg");
  EXPECT_NE(text.find("SoundVolume 0.07\n"), std::string::npos);
  EXPECT_NE(text.find("Mouse 0.12\n"), std::string::npos);  // 0.125 is exact in binary: ties to even
  EXPECT_EQ(text.find("Difficulty"), std::string::npos);
  // Without this reset the checks below would pass on the values set above, even if nothing were
  // read.
  Config = ConfigRecord{};
  ASSERT_EQ(loader.LoadConfig("zevlin.cfg"), S_OK);
  EXPECT_EQ(Config.ScreenWidth, 1024);
  EXPECT_EQ(Config.FullScreen, 1);
  // The rounding is lasting: the loaded value is 0.07, not 1/15.
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.07f);
  EXPECT_EQ(Config.Difficulty, 0);
}

TEST(Settings, AMissingFileFailsAndKeepsTheValues) {
  TempFolder folder;
  Config = ConfigRecord{};
  // Differs from the default 640, so a load that fell back to defaults would be noticed.
  Config.ScreenWidth = 800;
  // Failing HRESULT values are negative; the exact code is left open.
  EXPECT_LT(CNLoader().LoadConfig("zevlin.cfg"), 0);
  EXPECT_EQ(Config.ScreenWidth, 800);
}

TEST(Settings, AnUnwritableFileIsReportedWithItsCauseAndLeftAlone) {
  TempFolder folder;
  // A folder with the config file's name makes the save fail, and it must still be there
  // afterwards.
  std::filesystem::create_directories(folder.Path() / "zevlin.cfg");
  testing::internal::CaptureStderr();
  CNLoader().SaveConfig("zevlin.cfg");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "File - zevlin.cfg could not be written: Is a directory\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "zevlin.cfg"));
}
