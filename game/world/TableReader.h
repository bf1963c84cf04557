#pragma once
// Reads one of the game's tables ("Data\<name>", one value a line after a key) value by value,
// and keeps what a hostile or truncated file may not do: counts are bounded, the end of the file
// stops the reading, numbers are finite, and animation values that would hang or crash are
// raised, each with a message naming the file and the value.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vector.h"

class CNFileReader;
class CNParser;

class TableReader {
 public:
  explicit TableReader(const std::string& fileName);
  ~TableReader();
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  // The file was found and read.
  bool IsLoaded() const { return parser_ != nullptr; }
  // A value was asked for after the last line: what was read since is incomplete.
  bool HasEnded() const { return ended_; }

  std::int32_t ReadInt();
  // Numbers that are not finite ("nan", "inf") read as 0, with a message.
  float ReadFloat();
  Vector2 ReadPair();
  std::string ReadString();

  // A count of records or parts: negative reads as 0, more than limit is cut to it.
  std::int32_t ReadCount(const char* what, std::int32_t limit);
  // An animation's frame count, 1 to kMaxFrames; what names the record in the message.
  std::int32_t ReadFrameCount(const std::string& what);
  // An animation's frame time, at least kMinFrameTime seconds.
  float ReadFrameTime(const std::string& what);

  // A message on stderr that starts with the file name.
  void Warn(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The message for a record the file ends inside of.
  void WarnEndedInside(const char* record, std::int32_t id);

  static constexpr std::int32_t kMaxFrames = 256;
  static constexpr float kMinFrameTime = 0.001f;

 private:
  float Finite(float value, const std::string& text);

  std::string fileName_;
  std::unique_ptr<CNFileReader> file_;
  std::unique_ptr<CNParser> parser_;
  bool ended_ = false;
};
