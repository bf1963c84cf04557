#pragma once
// Counts the heap allocations made through operator new while counting is on (this test
// program replaces the global operator new).
#include <cstddef>

namespace allocations {
void StartCounting();
// Stops and returns the number counted since StartCounting.
std::size_t StopCounting();
}  // namespace allocations
