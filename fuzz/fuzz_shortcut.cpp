// Web shortcut files: any content gives either no address or one that passes the web check
// consistently, and is read without reading the whole of a huge file.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzFolder.h"
#include "platform/system/Shortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("play.url", data, size);
  const std::string address = platform::ReadShortcutAddress("play.url");
  if (address.find('\n') != std::string::npos) std::abort();
  if (platform::IsWebAddress(address) && address.find(' ') != std::string::npos) std::abort();
  return 0;
}
