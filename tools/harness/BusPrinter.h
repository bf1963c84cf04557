#pragma once
// The command bus as text: every live entry of every channel the game uses, one per line
// ("<frame> <channel> <command> "<parameter>" ttl <n>").
#include <cstdio>

namespace harness {
void PrintBus(std::FILE* out, int frame);
}
