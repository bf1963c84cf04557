#pragma once
// Writes the game's "key: value" tables: one value a line, the key only documents it (the game
// reads by position). Numbers are written in plain decimal, pairs with exactly one space.
#include <string>
#include <string_view>

namespace datagen {

class TableText {
 public:
  void Int(std::string_view key, int value);
  void Float(std::string_view key, float value);
  void Pair(std::string_view key, float x, float y);
  // Quoted when the value holds a character the reader would cut at.
  void String(std::string_view key, std::string_view value);

  const std::string& Text() const { return text_; }

 private:
  void Line(std::string_view key, std::string_view value);
  std::string text_;
};

// The shortest plain decimal that reads back as the same float ("0.05", "-400", "1.5").
std::string FormatNumber(float value);

}  // namespace datagen
