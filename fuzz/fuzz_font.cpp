// Font files: a font that loads measures and prints every byte without trouble.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/NLoader.h"
#include "engine/ui/NFont.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Data/Interface/Fonts/fuzz.fnt", data, size);
  CNLoader loader;
  std::unique_ptr<CNFont> font(loader.LoadFont("fuzz.fnt", "fuzz.tga", "font.fx", 0));
  if (!font) return 0;
  std::string everyByte;
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  (void)font->MeasureText(everyByte);
  (void)font->Print(1.5f, 2.5f, everyByte);
  font->UpdateCounts();
  font->ClearText();
  return 0;
}
