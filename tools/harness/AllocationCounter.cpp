#include "tools/harness/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<bool> callingThreadOnly{false};
std::atomic<std::size_t> count{0};
thread_local bool countingThread = false;

bool Counted() { return counting && (!callingThreadOnly || countingThread); }
}  // namespace

namespace allocations {
void StartCounting(Threads threads) {
  count = 0;
  callingThreadOnly = threads == Threads::Calling;
  countingThread = true;
  counting = true;
}

std::size_t StopCounting() {
  counting = false;
  countingThread = false;
  return count;
}
}  // namespace allocations

// Kept in a source file of their own, so no caller sees through them. Every form that the
// replaced deletes free must be replaced too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (Counted()) ++count;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
  if (void* p = operator new(size, std::nothrow)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
