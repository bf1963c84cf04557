#pragma once
// One element of a layout file while it is read: its tag and its attributes, each a list of values.
#include <map>
#include <string>
#include <vector>

using TagAttributes = std::map<std::string, std::vector<std::string>>;

struct InterfaceTag {
  std::string tag;
  TagAttributes attributes;
};

// Value index of the named attribute, or "" when it is absent or has no such value.
const std::string& GetTagAttribute(const TagAttributes& attributes, const std::string& name, int index);
