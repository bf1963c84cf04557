#pragma once
// A fixed ring of window messages: the pump fills it from system events and hands out one at a
// time. It never allocates, so a flood of events must not crowd out what matters: the close always
// finds a place, characters leave room for the window messages, and a size or paint message merges
// into one still waiting (activations never merge, so their order is kept).
#include <array>
#include <cstddef>

#include "platform/system/Window.h"

namespace platform {
class MessageQueue {
 public:
  static constexpr std::size_t kCapacity = 256;
  // Characters stop while this few places are free; the last place is kept for the close.
  static constexpr std::size_t kReservedForWindowMessages = 16;

  // Queues the message by its kind's rule; false when it was dropped. Only one WM_DESTROY may
  // wait at a time, and it always finds its place.
  bool Post(const MSG& msg);
  [[nodiscard]] bool Pop(MSG& msg);
  std::size_t Size() const { return size_; }
  void Clear() { head_ = size_ = 0; }

 private:
  [[nodiscard]] bool Push(const MSG& msg);
  // The newest waiting message of this kind that no activation or close follows, or null.
  MSG* Mergeable(UINT message);
  MSG& At(std::size_t position) { return ring_[(head_ + position) % kCapacity]; }

  std::array<MSG, kCapacity> ring_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};
}  // namespace platform
