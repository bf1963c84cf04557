#include "platform/system/MessageQueue.h"

namespace platform {
bool MessageQueue::Push(const MSG& msg) {
  if (size_ == kCapacity) return false;
  ring_[(head_ + size_) % kCapacity] = msg;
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
}  // namespace platform
