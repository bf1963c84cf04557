/*
 * Turns a text table into checked values, one request at a time. The number readers all draw their
 * text from ReadString, which also keeps the end flag, so a loader can read a whole record and
 * test HasEnded once afterwards. Bad values are replaced and reported through Warn, so reading
 * goes on.
 */
#include "game/world/TableReader.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/core/KeyValueReaders.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NParser.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"

TableReader::TableReader(const std::string& fileName)
    : fileName_(fileName), file_(std::make_unique<CNFileReader>("Data\\" + fileName, false)) {
  // Without a parser IsLoaded is false, and any read just sets the end flag.
  if (FAILED(file_->Load())) return;
  parser_ = std::make_unique<CNParser>(reinterpret_cast<const char*>(file_->GetData()), file_->GetSize());
}

// Defined here because the header only declares the reader and parser classes, and unique_ptr
// needs their full types to delete them.
TableReader::~TableReader() = default;

std::string TableReader::ReadString() {
  if (parser_ == nullptr || ended_) {
    ended_ = true;
    return {};
  }
  return ReadStringValue(*parser_, ended_);
}

std::int32_t TableReader::ReadInt() { return TextToInt(ReadString()); }

float TableReader::Finite(float value, const std::string& text) {
  if (std::isfinite(value)) return value;
  Warn("the value \"%s\" is not a finite number; 0 is used\n", text.c_str());
  return 0.0f;
}

float TableReader::ReadFloat() {
  const std::string text = ReadString();
  return Finite(TextToFloat(text), text);
}

Vector2 TableReader::ReadPair() {
  const std::string text = ReadString();
  const Vector2 pair = TextToFloatPair(text);
  // Components are checked separately, so one bad number does not cost the other.
  return {Finite(pair.x, text), Finite(pair.y, text)};
}

// With a limit of 64, a count of 100 gives 64 and -3 gives 0.
std::int32_t TableReader::ReadCount(const char* what, std::int32_t limit) {
  const std::int32_t count = ReadInt();
  if (count > limit) {
    Warn("%s %d is more than %d; %d are read\n", what, count, limit, limit);
    return limit;
  }
  return count < 0 ? 0 : count;
}

std::int32_t TableReader::ReadFrameCount(const std::string& what) {
  const std::int32_t frames = ReadInt();
  if (frames >= 1 && frames <= kMaxFrames) return frames;
  const std::int32_t used = frames < 1 ? 1 : kMaxFrames;
  // With kMaxFrames at 256, 0 becomes 1 and 300 becomes 256. Past the end the value is merely
  // absent, and the loaders report the cut record themselves.
  if (!ended_) Warn("frame count %d of %s is out of 1..%d; %d is used\n", frames, what.c_str(), kMaxFrames, used);
  return used;
}

float TableReader::ReadFrameTime(const std::string& what) {
  const float seconds = ReadFloat();
  // ReadFloat has already turned a non-finite time into 0, which is then raised to the minimum
  // here.
  if (seconds >= kMinFrameTime && std::isfinite(seconds)) return seconds;
  if (!ended_) Warn("frame time %g of %s is below %g s; %g is used\n", seconds, what.c_str(), kMinFrameTime, kMinFrameTime);
  return kMinFrameTime;
}

void TableReader::Warn(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  // Longer messages are cut to 511 characters and the terminator.
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  TraceSink("%s: %s", fileName_.c_str(), text);
}

void TableReader::WarnEndedInside(const char* record, std::int32_t id) {
  Warn("the file ends inside %s %d, which is left out\n", record, id);
}
