#include "platform/files/Path.h"

#include <sys/stat.h>

#include <vector>

#include "platform/files/DirectoryCache.h"

namespace platform {
namespace {

struct SplitPath {
  bool absolute = false;
  std::vector<std::string> components;  // leading ".." only in relative paths
};

SplitPath Split(std::string_view path) {
  SplitPath split;
  split.absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  std::string component;
  auto finish = [&split, &component] {
    if (component == "..") {
      if (!split.components.empty() && split.components.back() != "..") {
        split.components.pop_back();
      } else if (!split.absolute) {
        split.components.push_back(component);
      }
    } else if (!component.empty() && component != ".") {
      split.components.push_back(component);
    }
    component.clear();
  };
  for (char c : path) {
    if (c == '/' || c == '\\') {
      finish();
    } else {
      component += c;
    }
  }
  finish();
  return split;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Folders whose names differ only by case act as one folder, as on Windows: each candidate
// spelling is tried (the exact name first, then byte order) until one leads to an existing path.
// A hostile tree of many spellings cannot make this explode: the attempts are capped.
class Resolver {
 public:
  explicit Resolver(const SplitPath& split, std::size_t count) : split_(split), count_(count) {}

  std::string Resolve() {
    std::string path;
    if (!Existing(split_.absolute ? "/" : "", 0, path)) path = fallback_.empty() ? Written(0, "") : fallback_;
    return path.empty() ? "." : path;
  }

 private:
  static constexpr int kMaxAttempts = 64;

  // The spellings of component in folder other than the one written, in byte order.
  static std::vector<std::string> OtherSpellings(const std::string& folder, const std::string& component) {
    std::vector<std::string> names = FindNamesIgnoringCase(folder, component);
    std::erase(names, component);
    return names;
  }

  // The components from `index` on as written, after `folder`.
  std::string Written(std::size_t index, std::string folder) const {
    if (index == 0 && split_.absolute) folder = "/";
    for (; index < count_; ++index) folder = Join(folder, split_.components[index]);
    return folder;
  }

  bool Existing(const std::string& folder, std::size_t index, std::string& out) {
    if (index == count_) {
      out = folder;
      return true;
    }
    const std::string& component = split_.components[index];
    // The spelling as written first: a path that exists as written needs no folder's listing.
    const bool written = component == ".." || Exists(Join(folder, component));
    if (written && Attempt(folder, component, index, out)) return true;
    if (component == "..") return false;
    const std::vector<std::string> others = OtherSpellings(folder, component);
    // The first dead end is met along the first spelling of every part: when nothing exists in
    // full, that spelling with the rest as written is the answer.
    if (!written && others.empty() && fallback_.empty()) fallback_ = Written(index, folder);
    for (const std::string& name : others) {
      if (Attempt(folder, name, index, out)) return true;
    }
    return false;
  }

  bool Attempt(const std::string& folder, const std::string& name, std::size_t index, std::string& out) {
    return ++attempts_ <= kMaxAttempts && Existing(Join(folder, name), index + 1, out);
  }

  const SplitPath& split_;
  std::size_t count_;
  int attempts_ = 0;
  std::string fallback_;
};

std::string Resolve(const SplitPath& split, std::size_t count) { return Resolver(split, count).Resolve(); }

}  // namespace

std::string NormalisePath(std::string_view path) {
  const SplitPath split = Split(path);
  std::string joined = split.absolute ? "/" : "";
  for (const std::string& component : split.components) joined = Join(joined, component);
  return joined.empty() ? "." : joined;
}

std::string ResolvePath(std::string_view path) {
  const SplitPath split = Split(path);
  return Resolve(split, split.components.size());
}

std::string ResolvePathForWriting(std::string_view path) {
  const SplitPath split = Split(path);
  if (split.components.empty() || split.components.back() == "..") return Resolve(split, split.components.size());
  const std::string folder = Resolve(split, split.components.size() - 1);
  return Join(folder == "." && !split.absolute ? "" : folder, split.components.back());
}

}  // namespace platform
