/*
 * Turns an effect name and its text parameters into a ready effect object. The number of
 * parameters, and for "anim" the size of the atlas, are checked before anything is built, so the
 * caller gets either a complete effect or null. Each effect is handed the original name and
 * strings along with the parsed numbers.
 */
#include "engine/render/NVertexEffect.h"

#include <cstdlib>

#include "engine/core/Trace.h"
#include "engine/render/NAnimatedTexture.h"
#include "engine/render/NMovingTexture.h"

namespace {

// Only a is folded to lower case, and only for A to Z, so b has to be passed in lower case
// already.
bool SameIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;
  }
  // Both strings must end together; otherwise the prefix "ani" would match "anim".
  return i == a.size() && !b[i];
}

// Cells a texture atlas may have; more would be an absurd allocation for two offset tables.
constexpr long long kMaxAtlasCells = 65536;

}  // namespace

std::unique_ptr<CNVertexEffect> CreateVertexEffect(const std::string& name, const std::vector<std::string>& parameters) {
  if (SameIgnoringCase(name, "movingtex")) {
    if (parameters.size() < 2) {
      TraceSink("vertex effect \"%s\" needs 2 parameters\n", name.c_str());
      return nullptr;
    }
    const auto u = static_cast<float>(std::atof(parameters[0].c_str()));
    const auto v = static_cast<float>(std::atof(parameters[1].c_str()));
    return std::make_unique<CNMovingTexture>(name, parameters, u, v);
  }
  if (SameIgnoringCase(name, "anim")) {
    if (parameters.size() < 3) {
      TraceSink("vertex effect \"%s\" needs 3 parameters\n", name.c_str());
      return nullptr;
    }
    const int columns = std::atoi(parameters[0].c_str());
    const int rows = std::atoi(parameters[1].c_str());
    // The product is computed in 64 bits because two large ints could overflow. 256 x 256 is 65536
    // and passes, 257 x 256 is 65792 and does not. Text that is no number reads as 0 and is
    // refused here too.
    if (columns < 1 || rows < 1 || static_cast<long long>(columns) * rows > kMaxAtlasCells) {
      TraceSink("vertex effect \"%s\": unusable atlas of %d x %d cells\n", name.c_str(), columns, rows);
      return nullptr;
    }
    const auto fps = static_cast<float>(std::atof(parameters[2].c_str()));
    return std::make_unique<CNAnimatedTexture>(name, parameters, columns, rows, fps);
  }
  return nullptr;
}
