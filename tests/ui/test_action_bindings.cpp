/*
 * Writes small binding files into a temporary folder, loads them with CNInput::LoadActions and
 * checks the resulting action map and the reverse lookup from key code to action. Load serves the
 * table of line formats; the tests that need the live input object build their own folder and
 * CNInput. A code of 0 means the action has no key.
 */
#include <gtest/gtest.h>

#include "engine/ui/NInput.h"
#include "tests/support/TempFolder.h"

namespace {
struct LoadedBinding {
  int code;
  std::string keyName;
  std::string label;
};

// Copies the bindings into plain structs, because the CNInput that holds them ends with this call.
std::map<std::string, LoadedBinding> Load(const std::string& text) {
  TempFolder folder;
  folder.Write("Data/zevlin.act", text);
  CNInput input;
  EXPECT_GE(input.LoadActions("Data\\zevlin.act"), 0);
  std::map<std::string, LoadedBinding> result;
  for (const auto& [action, binding] : input.GetActions()) {
    result[action] = LoadedBinding{binding.code, binding.keyName, binding.label};
  }
  return result;
}
}  // namespace

TEST(ActionBindings, LinesBecomeBindings) {
  struct Case {
    const char* file;
    const char* action;
    int code;
    const char* keyName;
    const char* label;
  };
  // Key names match by case, so "space" keeps its text but gets code 0. Quotes protect a
  // semicolon, a fourth field is dropped, and a repeated action takes its last line: Space, then
  // Del, leaves 0xD3.
  const Case cases[] = {
      {"fire;Fire;Space\n", "fire", 0x39, "Space", "Fire"},
      {"fire;Fire;space\n", "fire", 0, "space", "Fire"},
      {"fire;\"Fire; big\";LCtrl\n", "fire", 0x1D, "LCtrl", "Fire; big"},
      {"fire\n", "fire", 0, "", ""},
      {"fire;Fire;Space;extra\n", "fire", 0x39, "Space", "Fire"},
      {"[fire;Fire;Enter]\n", "fire", 0x1C, "Enter", "Fire"},
      {"fire;Fire;Space\nfire;Fire;Del\n", "fire", 0xD3, "Del", "Fire"},
      {"  fire ; Fire ; Up  \r\n", "fire", 0xC8, "Up", "Fire"},
      {"fire;Fire;NumPad Enter\n", "fire", 0x9C, "NumPad Enter", "Fire"},
  };
  for (const Case& c : cases) {
    const auto bindings = Load(c.file);
    ASSERT_EQ(bindings.size(), 1u) << c.file;
    const LoadedBinding& b = bindings.at(c.action);
    EXPECT_EQ(b.code, c.code) << c.file;
    EXPECT_EQ(b.keyName, c.keyName) << c.file;
    EXPECT_EQ(b.label, c.label) << c.file;
  }
  EXPECT_TRUE(Load("// fire;Fire;Space\n").empty());
}

TEST(ActionBindings, AMissingFileFailsAndKeepsTheBindings) {
  TempFolder folder;
  folder.Write("Data/zevlin.act", "fire;Fire;Space\n");
  CNInput input;
  ASSERT_GE(input.LoadActions("Data\\zevlin.act"), 0);
  EXPECT_LT(input.LoadActions("Data\\missing.act"), 0);
  ASSERT_EQ(input.GetActions().size(), 1u);
  EXPECT_EQ(input.GetActionForKey(0x39), "fire");
}

TEST(ActionBindings, TheFirstActionInNameOrderOwnsAKey) {
  TempFolder folder;
  folder.Write("Data/zevlin.act", "fire;F;Down\ndown;D;Down\nesc;E;Esc\n");
  CNInput input;
  ASSERT_GE(input.LoadActions("Data\\zevlin.act"), 0);
  // "down" stands after "fire" in the file and still wins, so file order does not count.
  EXPECT_EQ(input.GetActionForKey(0xD0), "down");
  EXPECT_EQ(input.GetActionForKey(0x01), "esc");
  EXPECT_EQ(input.GetActionForKey(0x39), "");
}

TEST(ActionBindings, SetActionKeyTakesTheKeyFromTheFirstOtherHolderOnly) {
  TempFolder folder;
  folder.Write("Data/zevlin.act", "a;A;Space\nb;B;Space\nc;C;Up\n");
  CNInput input;
  ASSERT_GE(input.LoadActions("Data\\zevlin.act"), 0);
  // An unknown action must not take the key from "c".
  input.SetActionKey("missing", 0xC8);
  EXPECT_EQ(input.GetActions().at("c").code, 0xC8);
  // Both "a" and "b" hold 0x39 here; "a" comes first and loses it.
  input.SetActionKey("c", 0x39);
  // A reference to the live map, so the check after the last SetActionKey sees the new name
  // through it.
  const auto& actions = input.GetActions();
  EXPECT_EQ(actions.at("a").code, 0);
  EXPECT_EQ(actions.at("a").keyName, "undefined key");
  EXPECT_EQ(actions.at("a").label, "A");
  EXPECT_EQ(actions.at("b").code, 0x39);  // further holders stay bound
  EXPECT_EQ(actions.at("c").code, 0x39);
  EXPECT_EQ(actions.at("c").keyName, "Space");
  input.SetActionKey("c", 240);
  EXPECT_EQ(actions.at("c").keyName, "undefined key");
}
