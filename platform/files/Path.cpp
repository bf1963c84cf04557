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
    const std::string root = split_.absolute ? "/" : "";
    std::string path;
    if (!Existing(root, 0, path)) path = FirstSpellings(root, 0);
    return path.empty() ? "." : path;
  }

 private:
  static constexpr int kMaxAttempts = 64;

  std::vector<std::string> Candidates(const std::string& folder, const std::string& component) {
    std::vector<std::string> names;
    if (component == ".." || Exists(Join(folder, component))) names.push_back(component);
    if (component == "..") return names;
    for (std::string& name : FindNamesIgnoringCase(folder, component)) {
      if (name != component) names.push_back(std::move(name));
    }
    return names;
  }

  bool Existing(const std::string& folder, std::size_t index, std::string& out) {
    if (index == count_) {
      out = folder;
      return true;
    }
    for (const std::string& name : Candidates(folder, split_.components[index])) {
      if (++attempts_ > kMaxAttempts) return false;
      if (Existing(Join(folder, name), index + 1, out)) return true;
    }
    return false;
  }

  // Nothing exists in full: the first spelling of every component that exists, the rest as written.
  std::string FirstSpellings(std::string path, std::size_t index) {
    bool missing = false;
    for (; index < count_; ++index) {
      const std::string& component = split_.components[index];
      const std::vector<std::string> names = missing ? std::vector<std::string>() : Candidates(path, component);
      missing = names.empty();
      path = Join(path, missing ? component : names.front());
    }
    return path;
  }

  const SplitPath& split_;
  std::size_t count_;
  int attempts_ = 0;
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
