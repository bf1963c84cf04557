/*
 * Returns one attribute value by reference, without a copy, so a found value is valid only while
 * the map keeps it.
 */
#include "engine/ui/InterfaceTag.h"

const std::string& GetTagAttribute(const TagAttributes& attributes, const std::string& name, int index) {
  // Static, so that the reference returned for a missing value outlives the call.
  static const std::string none;
  const auto found = attributes.find(name);
  if (found == attributes.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size()) return none;
  return found->second[index];
}
