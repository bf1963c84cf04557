#pragma once
// Typed text as the single-byte character codes the game's fonts hold: ASCII, and Cyrillic
// letters in the Windows-1251 upper half. Every other character is dropped.
#include <cstddef>

namespace platform {
// Converts UTF-8 text into codes; returns how many were written (at most capacity). Malformed
// sequences are skipped.
std::size_t Utf8ToAnsi(const char* utf8, unsigned char* out, std::size_t capacity);
}
