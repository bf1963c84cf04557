// Action bindings files: any content gives bindings that every key can be looked up in.
#include <cstdint>

#include "engine/ui/NInput.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile("Data/zevlin.act", data, size);
  CNInput input;
  if (input.LoadActions("Data\\zevlin.act") < 0) return 0;
  for (int code = 0; code < 256; ++code) (void)input.GetActionForKey(static_cast<std::uint8_t>(code));
  if (!input.GetActions().empty()) input.SetActionKey(input.GetActions().begin()->first, 0x39);
  return 0;
}
