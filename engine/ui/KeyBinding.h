#pragma once
// One action's key: its DirectInput code, the key's name and the label of the bindings file.
#include <cstdint>
#include <string>

struct KeyBinding {
  KeyBinding() = default;
  // The code of the first table entry named keyName; 0 for a name the table does not hold.
  KeyBinding(const std::string& keyName, const std::string& label);
  KeyBinding(std::uint8_t code, const std::string& label);

  std::uint8_t code = 0;
  std::string keyName;
  std::string label;
};
