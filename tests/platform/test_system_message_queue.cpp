// The message ring's rules: what a flood of events may crowd out and what it may not.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/system/MessageQueue.h"

namespace {
using platform::MessageQueue;
using Kind = std::pair<UINT, WPARAM>;

struct Posts {
  Kind message;
  int times = 1;
};

// Posts the whole script before taking anything, so the ring fills as it would in a flood. The
// result of Post is ignored, so a refused message shows only by its absence from the returned
// list. The repeat number goes into lParam but is left out of the result, which holds message and
// wParam alone.
std::vector<Kind> PostAndTake(MessageQueue& queue, const std::vector<Posts>& posts) {
  for (const Posts& p : posts) {
    for (int i = 0; i < p.times; ++i) queue.Post(MSG{nullptr, p.message.first, p.message.second, i});
  }
  std::vector<Kind> taken;
  MSG msg;
  while (queue.Pop(msg)) taken.emplace_back(msg.message, msg.wParam);
  return taken;
}

std::vector<Kind> Repeat(Kind message, std::size_t times) { return std::vector<Kind>(times, message); }

std::vector<Kind> Concat(std::vector<std::vector<Kind>> parts) {
  std::vector<Kind> out;
  for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(MessageQueue, HandsOutInOrderAcrossTheWrap) {
  MessageQueue queue;
  MSG msg;
  // Ten posts and pops leave the ring empty but move its positions forward, so the long fill below
  // has to run past the end of the storage.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(queue.Post(MSG{nullptr, WM_ACTIVATE, 0, 0}));
    ASSERT_TRUE(queue.Pop(msg));
  }
  // Stops at kCapacity - 1 because the last place is not open to activations; one more post here
  // would be refused.
  for (std::size_t i = 0; i + 1 < MessageQueue::kCapacity; ++i) {
    ASSERT_TRUE(queue.Post(MSG{nullptr, WM_ACTIVATE, i % 2, static_cast<LPARAM>(i)}));
  }
  for (std::size_t i = 0; i + 1 < MessageQueue::kCapacity; ++i) {
    ASSERT_TRUE(queue.Pop(msg));
    EXPECT_EQ(msg.lParam, static_cast<LPARAM>(i));
  }
  EXPECT_FALSE(queue.Pop(msg));
}

TEST(MessageQueue, AFloodNeverCrowdsOutTheCloseAndMergesOnlyWhatMayMerge) {
  const Kind chr{WM_CHAR, 'x'}, active{WM_ACTIVATE, WA_ACTIVE}, inactive{WM_ACTIVATE, WA_INACTIVE};
  const Kind destroy{WM_DESTROY, 0}, paint{WM_PAINT, 0}, minimised{WM_SIZE, SIZE_MINIMIZED};
  const Kind restored{WM_SIZE, SIZE_RESTORED}, maximised{WM_SIZE, SIZE_MAXIMIZED};
  const std::size_t charRoom = MessageQueue::kCapacity - MessageQueue::kReservedForWindowMessages;
  struct Case {
    const char* what;
    std::vector<Posts> posts;
    std::vector<Kind> taken;
  };
  // The flood counts must exceed the room, or nothing is refused and the case fails or proves
  // nothing. With 150 active activations held, kCapacity - 151 inactive ones fit, and the close
  // takes the last place: 150 + (kCapacity - 151) + 1 = kCapacity. A merged message keeps the
  // place of the older one but the content of the newer, so minimised, x, restored comes out as
  // restored, x.
  const Case cases[] = {
      {"characters leave room for activations and the close",
       {{chr, 400}, {inactive}, {destroy}},
       Concat({Repeat(chr, charRoom), {inactive, destroy}})},
      {"activations keep their order and leave the last place for the close",
       {{active, 150}, {inactive, 150}, {destroy}},
       Concat({Repeat(active, 150), Repeat(inactive, MessageQueue::kCapacity - 151), {destroy}})},
      {"a resize drag merges into its latest size and one paint",
       {{restored, 300}, {paint, 300}, {restored}, {paint}, {maximised}, {destroy}},
       {maximised, paint, destroy}},
      {"characters do not stop the merge", {{minimised}, {chr}, {restored}}, {restored, chr}},
      {"sizes do not merge across an activation",
       {{minimised}, {inactive}, {restored}, {active}, {paint}, {maximised}},
       {minimised, inactive, restored, active, paint, maximised}},
      {"nothing merges across the close", {{paint}, {destroy}, {paint}}, {paint, destroy, paint}},
  };
  for (const Case& c : cases) {
    MessageQueue queue;
    EXPECT_EQ(PostAndTake(queue, c.posts), c.taken) << c.what;
  }
}

TEST(MessageQueue, TheMergedSizeCarriesTheLatestDimensions) {
  MessageQueue queue;
  // Here lParam is the size itself, so a merge that kept the first message would give 1 and not
  // 300.
  for (LPARAM size = 1; size <= 300; ++size) queue.Post(MSG{nullptr, WM_SIZE, SIZE_RESTORED, size});
  MSG msg;
  ASSERT_TRUE(queue.Pop(msg));
  EXPECT_EQ(msg.lParam, 300);
  EXPECT_FALSE(queue.Pop(msg));
}

}  // namespace
