/*
 * Checks the text layer from whole lines down to single numbers. CNParser walks a buffer and
 * delivers trimmed lines without comments or blanks, CNStringSplitter cuts a string at a
 * delimiter, and the key-value readers take the next line from a parser and convert what follows
 * its colon. The helpers Lines and Tokens join all results into one string with visible marks, so
 * a table row can show empty tokens and missing lines. Most tests are such tables, with the
 * failing row's text in the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/KeyValueReaders.h"
#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"
#include "engine/core/TextHelpers.h"

namespace {

// Every line the parser delivers, section lines written as "[name]".
std::string Lines(std::string_view text, unsigned* lineNumber = nullptr) {
  CNParser parser(text.data(), static_cast<unsigned>(text.size()));
  std::string all, line;
  while (parser.GetLine(line)) all += (parser.IsValueLine() ? line : "[" + line + "]") + "|";
  if (lineNumber) *lineNumber = parser.GetLineNumber();
  return all;
}

// Wraps each token in angle brackets, so that an empty token shows up as "<>" and a kept space as
// "< >".
std::string Tokens(const std::string& text, const std::string& delimiter, bool quotes) {
  CNStringSplitter splitter(text, delimiter, quotes);
  std::string all, token;
  while (splitter.GetNext(token)) all += "<" + token + ">";
  return all;
}

}  // namespace

TEST(CNParser, DeliversMeaningfulLines) {
  using namespace std::string_literals;
  struct Case {
    // A std::string and not a plain pointer, because one case has a zero byte inside and its
    // length must survive.
    std::string text;
    const char* lines;
  };
  const Case cases[] = {
      {"a\nb\n", "a|b|"},
      {"a\r\nb\r\n", "a|b|"},
      {"  a  \n\n\t\nb", "a|b|"},
      {"speed: 3 // fast\nnext: 4\n", "next: 4|"},        // a trailing comment drops its line
      {"// note\nx\n", "x|"},
      {"x\n/* start\ninside\nend */ y\nz\n", "x|z|"},     // marker lines go whole
      {"x\n/*\nstill inside\n", "x|"},
      {"[section]\nvalue\n", "[section]|value|"},
      {"a\n[]\nb\n", "a|"},                               // "[]" ends the file
      {"[\n", "[|"},
      {"]\n", "]|"},
      {"[a b]\n", "[a b]|"},
      {"a\0b\nc"s, "a|b|c|"},                             // a zero byte ends a line
      {"", ""},
      {"\n\n// only\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

TEST(CNParser, CountsLineFeeds) {
  unsigned lines = 0;
  // The three line feeds are counted, including the one that ends the blank line. The final "c"
  // has none and adds nothing.
  Lines("a\r\nb\r\n\r\nc", &lines);
  EXPECT_EQ(lines, 3u);
}

TEST(CNParser, GetLineAtTheEndGivesEmptyText) {
  const char text[] = "only";
  // The length of 4 leaves out the terminating zero, so the last line ends only because the buffer
  // does.
  CNParser parser(text, 4);
  std::string line;
  EXPECT_TRUE(parser.GetLine(line));
  EXPECT_FALSE(parser.GetLine(line));
  EXPECT_EQ(line, "");
  // A null buffer counts as empty whatever length comes with it.
  CNParser empty(nullptr, 100);
  EXPECT_FALSE(empty.NextLine());
}

TEST(CNParser, GetTokenWalksTheCurrentLine) {
  const char text[] = "  alpha \t beta  gamma ";
  CNParser parser(text, sizeof text - 1);
  ASSERT_TRUE(parser.NextLine());
  std::string token, all;
  while (parser.GetToken(token)) all += token + "|";
  // A run of spaces and tabs is a single separator here, unlike in the splitter, where two
  // delimiters in a row enclose an empty token.
  EXPECT_EQ(all, "alpha|beta|gamma|");
  EXPECT_EQ(token, "");
}

TEST(CNStringSplitter, CutsAtTheDelimiter) {
  struct Case {
    const char* text;
    const char* delimiter;
    bool quotes;
    const char* tokens;
  };
  // With quotes on, a delimiter inside them is text, a doubled quote stands for one quote, and the
  // outer quotes are dropped. A delimiter at the very end adds no empty token. In "a:::b" the
  // first two colons match, so the third opens the next token.
  const Case cases[] = {
      {"a,b", ",", false, "<a><b>"},
      {"a,,b", ",", false, "<a><><b>"},
      {"a,", ",", false, "<a>"},
      {" a , b ", ",", false, "<a><b>"},
      {"", ",", false, ""},
      {"   ", ",", false, ""},
      {"\"x,y\",z", ",", true, "<x,y><z>"},
      {"\"x,y\",z", ",", false, "<\"x><y\"><z>"},
      {"\"a\"\"b\"", ",", true, "<a\"b>"},
      {"\"open, never closed", ",", true, "<open, never closed>"},
      {"a, ,b", ",", false, "<a>< ><b>"},                // exactly one space stays
      {"\" \"", ",", true, "< >"},
      {"ScreenWidth  800", " ", true, "<ScreenWidth><><800>"},
      {"a::b::c", "::", false, "<a><b><c>"},
      {"a:b::c", "::", false, "<a:b><c>"},                // a partial match is text
      {"a:::b", "::", false, "<a><:b>"},
      {"abc", "", false, "<abc>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tokens(c.text, c.delimiter, c.quotes), c.tokens) << c.text << " / " << c.delimiter;
  }
}

TEST(KeyValueReaders, ReadTheValueAfterTheColon) {
  // Each read below uses up one line, so the calls must follow the order of this text.
  const char text[] =
      "speed: 3.5\n"
      "count 7\n"
      "count: 7\n"
      "name: \"a:b\"\n"
      "name:plain\n"
      "big: 99999999999\n";
  CNParser parser(text, sizeof text - 1);
  EXPECT_FLOAT_EQ(ReadFloatValue(parser), 3.5f);
  // Without a colon there is no value. The result is 0, but the line is consumed all the same, so
  // the next call reads "count: 7".
  EXPECT_EQ(ReadIntValue(parser), 0);
  EXPECT_EQ(ReadIntValue(parser), 7);
  EXPECT_EQ(ReadStringValue(parser), "a:b");
  EXPECT_EQ(ReadStringValue(parser), "plain");
  // A number too large for 32 bits is held at the maximum instead of wrapping round.
  EXPECT_EQ(ReadIntValue(parser), INT32_MAX);
  // The text is used up here, and the readers answer with zero or an empty string.
  EXPECT_EQ(ReadIntValue(parser), 0);
  EXPECT_FLOAT_EQ(ReadFloatValue(parser), 0.0f);
  EXPECT_EQ(ReadStringValue(parser), "");
}

TEST(KeyValueReaders, ReadFloatPairSplitsAtOneSpace) {
  struct Case {
    const char* line;
    float x, y;
  };
  // "1  2" is cut into "1", "" and "2". The second piece is empty and reads as 0, so the 2 is
  // never reached. A quoted pair is split like a plain one.
  const Case cases[] = {
      {"min: 1 2", 1, 2},     {"min: 1", 1, 0},      {"min: 1  2", 1, 0},  // two spaces: an empty second
      {"size: -3.5 4.25", -3.5f, 4.25f}, {"pos: \"5 6\"", 5, 6}, {"none", 0, 0},
  };
  for (const Case& c : cases) {
    CNParser parser(c.line, static_cast<unsigned>(std::strlen(c.line)));
    const Vector2 pair = ReadFloatPair(parser);
    EXPECT_FLOAT_EQ(pair.x, c.x) << c.line;
    EXPECT_FLOAT_EQ(pair.y, c.y) << c.line;
  }
}

TEST(TextHelpers, ConvertAsciiOnlyAndTrim) {
  // The last two bytes lie outside ASCII and must pass through both conversions unchanged.
  std::string text = "MiXeD 123 \xC4\xE4";
  ToLower(text);
  EXPECT_EQ(text, "mixed 123 \xC4\xE4");
  ToUpper(text);
  EXPECT_EQ(text, "MIXED 123 \xC4\xE4");
  std::string padded = "\t\r\n a b \n";
  Trim(padded);
  EXPECT_EQ(padded, "a b");
  // The vertical tab is not a space here, although std::isspace says it is.
  EXPECT_FALSE(IsSpace('\v'));
}

TEST(TextHelpers, SafeAcosClampsItsArgument) {
  // Outside -1 to 1 std::acos gives NaN. The argument is clamped first, so 1.5 acts as 1 and -2 as
  // -1.
  EXPECT_FLOAT_EQ(SafeAcos(1.5f), 0.0f);
  EXPECT_FLOAT_EQ(SafeAcos(-2.0f), std::acos(-1.0f));
  EXPECT_FLOAT_EQ(SafeAcos(0.0f), std::acos(0.0f));
}

TEST(TextHelpers, NumbersReadLikeTheRuntimeInTheCLocale) {
  struct Case {
    const char* text;
    std::int32_t integer;
    float real;
  };
  // Both conversions stop at the first character that does not fit. For "1e2" the integer ends at
  // the 'e' and gives 1, while the float takes the exponent and gives 100.
  const Case cases[] = {
      {"42", 42, 42.0f},     {"  -7x", -7, -7.0f}, {"+3", 3, 3.0f},        {"abc", 0, 0.0f},
      {"", 0, 0.0f},         {"0.07", 0, 0.07f},   {"1e2", 1, 100.0f},     {"-99999999999", INT32_MIN, -99999999999.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.integer) << c.text;
    EXPECT_FLOAT_EQ(TextToFloat(c.text), c.real) << c.text;
  }
}
