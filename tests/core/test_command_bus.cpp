/*
 * Exercises CNCommandManager, which keeps posted entries in named channels until their ttl runs
 * out, and SplitParameters, which cuts text at commas. Update ends a frame and ages the entries,
 * so the order of Post, Get and Update decides what a test sees. Each test builds its own bus.
 */
#include <gtest/gtest.h>

#include "engine/core/NCommandManager.h"

namespace {
// Which of the frames 0..frames-1 a reader running at the frame's end still sees the entry in.
std::string SeenInFrames(int ttl, int frames) {
  CNCommandManager bus;
  bus.Post("c", "cmd", "", ttl);
  std::string seen;
  for (int frame = 0; frame < frames; ++frame) {
    const auto* entries = bus.Get("c");
    // A null channel and an empty one both count as unseen.
    seen += entries && !entries->empty() ? '1' : '0';
    bus.Update();
  }
  return seen;
}
}  // namespace

TEST(CNCommandManager, EntriesLiveForTheirTtlInFrameEnds) {
  struct Case {
    int ttl;
    const char* seen;
  };
  // With ttl 1 the entry is seen in frame 0, aged to 0, seen in frame 1 and then removed, giving
  // "1100". A negative ttl behaves like 0.
  const Case cases[] = {{0, "1000"}, {1, "1100"}, {2, "1110"}, {-3, "1000"}};
  for (const Case& c : cases) EXPECT_EQ(SeenInFrames(c.ttl, 4), c.seen) << "ttl " << c.ttl;
}

TEST(CNCommandManager, ChannelsStayWhenEmptyAndUnknownOnesAreNull) {
  CNCommandManager bus;
  EXPECT_EQ(bus.Get("exit"), nullptr);
  bus.Post("exit", "", "", 0);
  bus.Update();
  ASSERT_NE(bus.Get("exit"), nullptr);
  EXPECT_TRUE(bus.Get("exit")->empty());
  EXPECT_EQ(bus.Get("Exit"), nullptr);  // names are case-sensitive
}

TEST(CNCommandManager, ClearForgetsLongLivedEntriesAndTheChannels) {
  CNCommandManager bus;
  bus.Post("exit", "", "", 1000);
  bus.Post("input", "save_coords", "", 0);
  bus.Clear();
  EXPECT_EQ(bus.Get("exit"), nullptr);
  EXPECT_EQ(bus.Get("input"), nullptr);
  bus.Post("exit", "again", "", 0);
  ASSERT_NE(bus.Get("exit"), nullptr);
  // A size of 1 shows that the entry with ttl 1000 did not return with the channel.
  EXPECT_EQ(bus.Get("exit")->size(), 1u);
}

TEST(CNCommandManager, KeepsDuplicatesInPostingOrderAndAgesEachEntry) {
  CNCommandManager bus;
  bus.Post("mouse", "up", "0,1,2", 0);
  bus.Post("mouse", "up", "0,1,2", 1);
  bus.Post("mouse", "move", "3,4", 0);
  ASSERT_EQ(bus.Get("mouse")->size(), 3u);
  EXPECT_EQ((*bus.Get("mouse"))[2].command, "move");
  bus.Update();
  ASSERT_EQ(bus.Get("mouse")->size(), 1u);
  EXPECT_EQ((*bus.Get("mouse"))[0].ttl, 0);
  bus.Post("mouse", "wheel", "120", 0);  // posted after the ageing: seen this frame, gone at its end
  EXPECT_EQ(bus.Get("mouse")->size(), 2u);
  bus.Update();
  EXPECT_TRUE(bus.Get("mouse")->empty());
}

TEST(SplitParameters, AppendsTrimmedPieces) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // An empty piece between commas is kept, one after the last comma is not, and quotes do not
  // protect a comma.
  const Case cases[] = {
      {"12,34", {"12", "34"}}, {"", {}},          {"5", {"5"}},          {" 1 , 2 ", {"1", "2"}},
      {"1,,2", {"1", "", "2"}}, {"1,", {"1"}},    {"\"1,2\"", {"\"1", "2\""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    SplitParameters(c.text, out);
    EXPECT_EQ(out, c.pieces) << c.text;
  }
  std::vector<std::string> out{"kept"};
  SplitParameters("0,1,2", out);
  EXPECT_EQ(out, (std::vector<std::string>{"kept", "0", "1", "2"}));
}
