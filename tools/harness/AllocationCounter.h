#pragma once
// Counts the heap allocations made through operator new while counting is on (a program that
// calls StartCounting links this file, which replaces every form of the global operator new).
#include <cstddef>

namespace allocations {
void StartCounting();
// Stops and returns the number counted since StartCounting.
std::size_t StopCounting();
}  // namespace allocations
