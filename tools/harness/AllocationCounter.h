#pragma once
// Counts the heap allocations made through operator new while counting is on (a program that
// calls StartCounting links this file, which replaces every form of the global operator new).
// Drivers written in C allocate with malloc and are never counted.
#include <cstddef>

namespace allocations {
enum class Threads {
  All,      // every thread of the process
  Calling,  // only the thread that starts counting: the frame loop, not the audio mixer or GL driver threads
};
void StartCounting(Threads threads = Threads::All);
// Stops and returns the number counted since StartCounting.
std::size_t StopCounting();
}  // namespace allocations
