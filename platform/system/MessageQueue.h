#pragma once
// A fixed ring of window messages: the pump fills it from system events and hands out one at a
// time. It never allocates; a full queue refuses new messages.
#include <array>
#include <cstddef>

#include "platform/system/Window.h"

namespace platform {
class MessageQueue {
 public:
  static constexpr std::size_t kCapacity = 256;

  bool Push(const MSG& msg);
  bool Pop(MSG& msg);
  std::size_t Size() const { return size_; }
  std::size_t Free() const { return kCapacity - size_; }
  void Clear() { head_ = size_ = 0; }

 private:
  std::array<MSG, kCapacity> ring_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};
}  // namespace platform
