/*
 * Fills a binding from either a key name or a key code, taking the other half from the key name
 * table.
 */
#include "engine/ui/KeyBinding.h"

#include <algorithm>

#include "engine/ui/KeyNames.h"

KeyBinding::KeyBinding(const std::string& name, const std::string& text) : keyName(name), label(text) {
  const auto found = std::find(KeyNameTable.begin(), KeyNameTable.end(), name);
  // The position in the table is the code itself, and with 212 entries it fits a byte. An unknown
  // name stays in keyName although its code is 0.
  code = found == KeyNameTable.end() ? 0 : static_cast<std::uint8_t>(found - KeyNameTable.begin());
}

KeyBinding::KeyBinding(std::uint8_t keyCode, const std::string& text)
    : code(keyCode), keyName(KeyName(keyCode)), label(text) {}
