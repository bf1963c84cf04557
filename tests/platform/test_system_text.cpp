/*
 * Checks the conversion of UTF-8 text to one-byte Cyrillic codes by comparing the output bytes as
 * integers. Characters without a place in the expected set vanish and are not replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/AnsiText.h"

namespace {
// The buffer holds 64 bytes, so capacity must not exceed that.
std::vector<int> Codes(const char* utf8, std::size_t capacity = 32) {
  unsigned char out[64];
  const std::size_t n = platform::Utf8ToAnsi(utf8, out, capacity);
  return std::vector<int>(out, out + n);
}
}  // namespace

TEST(Utf8ToAnsi, KeepsWhatTheFontsHold) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int> codes;
  };
  // In the malformed case 0xD0 promises a second byte, but "a" can't be one, so only 0xD0 is
  // skipped.
  const Case cases[] = {
      {"ascii", "a Z~", {97, 32, 90, 126}},
      {"cyrillic capitals and small letters", "\xD0\x90\xD0\xAF\xD0\xB0\xD1\x8F", {0xC0, 0xDF, 0xE0, 0xFF}},
      {"yo", "\xD0\x81\xD1\x91", {0xA8, 0xB8}},
      {"euro sign and emoji dropped", "a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" "c", {97, 98, 99}},
      {"latin-1 letter dropped", "\xC3\xA9", {}},
      {"malformed sequences skipped, the next character kept", "\xD0" "a\xFF" "b", {97, 98}},
      {"control bytes dropped", "\x01\x7F" "x", {120}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(c.text), c.codes) << c.name;
}

TEST(Utf8ToAnsi, StopsAtCapacity) { EXPECT_EQ(Codes("abcdef", 3), (std::vector<int>{97, 98, 99})); }
