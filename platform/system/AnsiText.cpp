#include "platform/system/AnsiText.h"

namespace platform {
namespace {
// The code of one character, or -1 when the fonts have none.
int AnsiCode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<int>(c - 0x0410 + 0xC0);  // А..я
  if (c == 0x0401) return 0xA8;                                                  // Ё
  if (c == 0x0451) return 0xB8;                                                  // ё
  return -1;
}

// Decodes one UTF-8 sequence at text; advances text. Returns U+FFFD for a malformed sequence.
char32_t NextCodePoint(const unsigned char*& text) {
  const unsigned char lead = *text++;
  int extra = 0;
  char32_t c = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    if ((*text & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (*text++ & 0x3F);
  }
  return c;
}
}  // namespace

std::size_t Utf8ToAnsi(const char* utf8, unsigned char* out, std::size_t capacity) {
  std::size_t count = 0;
  const auto* text = reinterpret_cast<const unsigned char*>(utf8);
  while (*text != 0 && count < capacity) {
    const int code = AnsiCode(NextCodePoint(text));
    if (code >= 0) out[count++] = static_cast<unsigned char>(code);
  }
  return count;
}
}  // namespace platform
