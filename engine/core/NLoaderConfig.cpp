/*
 * Reads and writes the settings as "name value" lines, driven in both directions by one table that
 * ties each name to a field of ConfigRecord. Loading first assigns whatever the file names and
 * then checks the ranges; saving walks the same table, so a new row is enough for a setting to be
 * read, checked and written. Both work directly on the shared Config.
 */
#include <charconv>
#include <variant>

#include "engine/core/Config.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NFileWriter.h"
#include "engine/core/NLoader.h"
#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"
#include "platform/files/AsciiCase.h"

namespace {

using Field = std::variant<std::int32_t ConfigRecord::*, std::uint8_t ConfigRecord::*, float ConfigRecord::*>;

// Both ends are included. A NaN fails both comparisons and so counts as out of range.
bool Between(double value, double low, double high) { return value >= low && value <= high; }

// One row of the table. The alternative held by field selects how the value is parsed and printed,
// and a double holds each of the three field types exactly, so one signature serves every range
// check.
struct Setting {
  const char* name;              // as written; matched without regard to case
  Field field;
  bool (*inRange)(double value);  // null: every value is kept
  bool blankLineAfter;
};

// In the written order. A value out of range falls back to its default, so one bad value cannot
// stop every later start (the file is written again at every exit).
const Setting kSettings[] = {
    {"ScreenWidth", &ConfigRecord::ScreenWidth, [](double v) { return Between(v, 320, 7680); }, false},
    {"ScreenHeight", &ConfigRecord::ScreenHeight, [](double v) { return Between(v, 240, 4320); }, false},
    {"FullScreen", &ConfigRecord::FullScreen, nullptr, false},
    {"BitsPerPixel", &ConfigRecord::BitsPerPixel, [](double v) { return v == 16 || v == 32; }, true},
    {"Channels", &ConfigRecord::Channels, [](double v) { return Between(v, 1, 2); }, false},
    {"Frequency", &ConfigRecord::Frequency, [](double v) { return Between(v, 8000, 96000); }, false},
    {"BitRate", &ConfigRecord::BitRate, [](double v) { return v == 8 || v == 16; }, true},
    {"MusicVolume", &ConfigRecord::MusicVolume, [](double v) { return Between(v, 0, 1); }, false},
    {"SoundVolume", &ConfigRecord::SoundVolume, [](double v) { return Between(v, 0, 1); }, false},
    {"MotionBlur", &ConfigRecord::MotionBlur, [](double v) { return Between(v, 0, 1); }, false},
    {"Mouse", &ConfigRecord::Mouse, [](double v) { return Between(v, 0, 1); }, false},
    {"UseMouse", &ConfigRecord::UseMouse, nullptr, false},
    {"TwoPlayers", &ConfigRecord::TwoPlayers, nullptr, false},
    {"AllLevels", &ConfigRecord::AllLevels, nullptr, false},
    {"Helpers", &ConfigRecord::Helpers, nullptr, false},
};

void Assign(ConfigRecord& config, const Field& field, const std::string& text) {
  std::visit(
      [&config, &text](auto member) {
        using Value = std::remove_cvref_t<decltype(config.*member)>;
        if constexpr (std::is_same_v<Value, float>) {
          config.*member = TextToFloat(text);
        } else if constexpr (std::is_same_v<Value, std::uint8_t>) {
          // Byte fields are switches: any number but 0 is stored as 1, so "7" is saved again as
          // "1". That is why their rows need no range check.
          config.*member = TextToInt(text) != 0 ? 1 : 0;
        } else {
          config.*member = TextToInt(text);
        }
      },
      field);
}

double ValueOf(const ConfigRecord& config, const Field& field) {
  return std::visit([&config](auto member) { return static_cast<double>(config.*member); }, field);
}

void ResetToDefault(ConfigRecord& config, const Field& field) {
  // The defaults are those of a newly constructed ConfigRecord, so the table does not repeat them.
  static const ConfigRecord defaults;
  std::visit([&config](auto member) { config.*member = defaults.*member; }, field);
}

std::string Format(const ConfigRecord& config, const Field& field) {
  return std::visit(
      [&config](auto member) -> std::string {
        using Value = std::remove_cvref_t<decltype(config.*member)>;
        if constexpr (std::is_same_v<Value, float>) {
          char text[64];
          // to_chars ignores the locale, so the decimal sign is always a point. Two decimals are
          // kept: 0.756 is written as 0.76. The largest float takes 39 digits before the point, so
          // 64 characters suffice. No terminating zero is written, hence the end pointer below.
          const auto end = std::to_chars(text, text + sizeof text, config.*member, std::chars_format::fixed, 2);
          return std::string(text, end.ptr);
        } else if constexpr (std::is_same_v<Value, std::uint8_t>) {
          return config.*member != 0 ? "1" : "0";
        } else {
          return std::to_string(config.*member);
        }
      },
      field);
}

}  // namespace

HRESULT CNLoader::LoadConfig(const std::string& file) {
  CNFileReader reader(file, false);
  const HRESULT hr = reader.Load();
  // Config has not been touched yet, so the settings in memory survive a missing file.
  if (FAILED(hr)) return hr;

  // The parser keeps a pointer into the reader's buffer, so the reader must outlive it.
  CNParser parser(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
  std::string line, key, value;
  while (parser.GetLine(line)) {
    CNStringSplitter splitter(line, " ", true);
    // A line with a name but no value is skipped and leaves the field as it was.
    if (!splitter.GetNext(key) || !splitter.GetNext(value)) continue;
    for (const Setting& setting : kSettings) {
      // Unknown names match no row and are ignored; when a name occurs twice, the later line wins.
      if (platform::EqualsIgnoringCase(key, setting.name)) Assign(Config, setting.field, value);
    }
  }
  // Runs after the whole file is read and over every row, so it also covers fields the file did
  // not mention. A ScreenWidth of 100 lies below 320 and is replaced by the default.
  for (const Setting& setting : kSettings) {
    if (setting.inRange && !setting.inRange(ValueOf(Config, setting.field))) {
      TraceSink("%s out of range in %s, using the default\n", setting.name, file.c_str());
      ResetToDefault(Config, setting.field);
    }
  }
  return S_OK;
}

void CNLoader::SaveConfig(const std::string& file) {
  std::string text;
  for (const Setting& setting : kSettings) {
    text += setting.name;
    text += ' ';
    text += Format(Config, setting.field);
    // The blank lines only group the settings for a human reader; the parser skips them on
    // loading.
    text += setting.blankLineAfter ? "\n\n" : "\n";
  }
  CNFileWriter writer(file, false);
  writer.Write(text.data(), static_cast<int>(text.size()));
  (void)writer.Save();  // a failure is reported; the settings stay as they are in memory
}
