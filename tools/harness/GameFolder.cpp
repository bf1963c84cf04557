/*
 * Copies a game folder into a fresh temporary directory, entry by entry, and deletes that
 * directory in the destructor.
 */
#include "tools/harness/GameFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace harness {
namespace fs = std::filesystem;

namespace {
// The program itself, and a player's settings.
bool LeftBehind(const fs::path& name) { return name == "skyvarre" || name == "zevlin.cfg"; }
}  // namespace

GameFolder::GameFolder(const fs::path& source) {
  std::string pattern = (fs::temp_directory_path() / "skyvarre-game-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary game folder");
  path_ = pattern;
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    if (LeftBehind(entry.path().filename())) continue;
    fs::copy(entry.path(), path_ / entry.path().filename(), fs::copy_options::recursive);
  }
}

GameFolder::~GameFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}
}  // namespace harness
