/*
 * Finds the files a module's output depends on and folds them into one 64-bit hash, printed as 16
 * hex digits. ModuleSources walks outward from the module's listed files, with ProjectIncludes
 * scanning the text of each for quoted includes. ModuleFingerprint then hashes the name and, in
 * the sorted order the walk returns, each path and its contents.
 */
#include "tools/datagen/Fingerprint.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace datagen {
namespace {
namespace fs = std::filesystem;

// Binary mode hashes the bytes as they are on disk, without newline translation. A file that
// cannot be opened reads as empty.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The quoted includes of a source that name project files (system headers are not followed).
std::vector<std::string> ProjectIncludes(const fs::path& projectRoot, const std::string& text) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') continue;
    const std::size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
    const std::size_t open = line.find('"', word + 7);
    // An include in angle brackets has no quote, so close ends up npos and the line is skipped.
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) continue;
    const std::string path = line.substr(open + 1, close - open - 1);
    if (fs::is_regular_file(projectRoot / path)) found.push_back(path);
  }
  return found;
}

}  // namespace

std::vector<std::string> ModuleSources(const fs::path& projectRoot, const Module& module) {
  std::set<std::string> seen;
  std::vector<std::string> pending;
  // The insert succeeds just once per path, so headers that include each other cannot loop.
  auto add = [&](const std::string& path) {
    if (fs::is_regular_file(projectRoot / path) && seen.insert(path).second) pending.push_back(path);
  };
  for (const char* source : module.sources) add("tools/datagen/" + std::string(source));
  while (!pending.empty()) {
    const std::string path = pending.back();
    pending.pop_back();
    for (const std::string& included : ProjectIncludes(projectRoot, ReadWhole(projectRoot / path))) {
      add(included);
      if (included.ends_with(".h")) add(included.substr(0, included.size() - 2) + ".cpp");
    }
  }
  // The set is sorted, so the hash does not depend on the order of the walk.
  return {seen.begin(), seen.end()};
}

std::string ModuleFingerprint(const fs::path& projectRoot, const Module& module) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](const std::string& bytes) {
    for (unsigned char c : bytes) {
      // An unsigned char keeps bytes above 127 from sign-extending into the upper bits of the
      // hash.
      hash ^= c;
      hash *= 1099511628211ull;
    }
  };
  mix(module.name);
  for (const std::string& source : ModuleSources(projectRoot, module)) {
    mix(source);
    mix(ReadWhole(projectRoot / source));
  }
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace datagen
