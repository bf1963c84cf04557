// The action bindings of CNInput: "action;label;KeyName" lines of the bindings file.
#include "engine/core/NFileReader.h"
#include "engine/core/NParser.h"
#include "engine/core/NStringSplitter.h"
#include "engine/ui/KeyNames.h"
#include "engine/ui/NInput.h"

HRESULT CNInput::LoadActions(const std::string& path) {
  CNFileReader reader(path, false);
  const HRESULT hr = reader.Load();
  if (FAILED(hr)) return hr;
  // Cleared only after the file has loaded, so a failed read keeps the old bindings.
  actions_.clear();
  CNParser parser(reinterpret_cast<const char*>(reader.GetData()), reader.GetSize());
  std::string line;
  while (parser.GetLine(line)) {
    CNStringSplitter splitter(line, ";", true);
    std::string action, label, keyName;
    splitter.GetNext(action);
    splitter.GetNext(label);
    splitter.GetNext(keyName);
    // A later line with the same action replaces the earlier one.
    actions_[action] = KeyBinding(keyName, label);
  }
  return hr;
}

const std::string& CNInput::GetActionForKey(std::uint8_t code) {
  for (const auto& [action, binding] : actions_) {
    if (binding.code == code) {
      // Copied so that the result does not point into actions_, which a rebinding or reload may
      // change.
      actionResult_ = action;
      return actionResult_;
    }
  }
  actionResult_.clear();
  return actionResult_;
}

void CNInput::SetActionKey(const std::string& action, std::uint8_t code) {
  const auto target = actions_.find(action);
  if (target == actions_.end()) return;
  for (auto& [name, binding] : actions_) {
    // The action itself is skipped, so giving it the key it already has does not unbind it. The
    // action that loses the key stays listed under its label with code 0.
    if (name != action && binding.code == code) {
      binding = KeyBinding(std::uint8_t{0}, binding.label);
      break;
    }
  }
  target->second.code = code;
  target->second.keyName = KeyName(code);
}
