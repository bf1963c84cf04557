/*
 * Keeps window messages in arrival order in a fixed ring, where Post decides by kind whether to
 * merge, append or drop.
 */
#include "platform/system/MessageQueue.h"

namespace platform {
namespace {
// Messages whose order is meaning: nothing merges across them.
bool IsOrderBarrier(UINT message) { return message == WM_ACTIVATE || message == WM_DESTROY; }
}  // namespace

bool MessageQueue::Post(const MSG& msg) {
  const std::size_t free = kCapacity - size_;
  switch (msg.message) {
    case WM_DESTROY:
      return Push(msg);
    case WM_CHAR:
      // Characters enter while at most 239 messages wait; with 240 waiting, 256 - 240 = 16 places
      // is no longer enough.
      return free > kReservedForWindowMessages && Push(msg);
    case WM_SIZE:
      // A resize drag: the latest size is the one that counts.
      if (MSG* waiting = Mergeable(WM_SIZE)) {
        *waiting = msg;
        return true;
      }
      break;
    case WM_PAINT:
      if (Mergeable(WM_PAINT) != nullptr) return true;
      break;
    default:
      break;
  }
  return free > 1 && Push(msg);
}

bool MessageQueue::Push(const MSG& msg) {
  if (size_ == kCapacity) return false;
  // The first free place wraps: head_ 250 with 10 waiting writes index 260 % 256 = 4.
  At(size_) = msg;
  ++size_;
  return true;
}

bool MessageQueue::Pop(MSG& msg) {
  if (size_ == 0) return false;
  msg = ring_[head_];
  head_ = (head_ + 1) % kCapacity;
  --size_;
  return true;
}

MSG* MessageQueue::Mergeable(UINT message) {
  // Goes newest first, so a paint queued before an activation is not reused for one after it.
  for (std::size_t position = size_; position-- > 0;) {
    MSG& waiting = At(position);
    if (waiting.message == message) return &waiting;
    if (IsOrderBarrier(waiting.message)) return nullptr;
  }
  return nullptr;
}
}  // namespace platform
