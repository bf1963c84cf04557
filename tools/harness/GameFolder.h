#pragma once
// A temporary copy of the game's folder for one run: the game may write its settings, saves and
// records there without touching the original. Removed with the object.
#include <filesystem>

namespace harness {
class GameFolder {
 public:
  // Copies everything the game reads from source; the program itself and a settings file left
  // by a player stay behind, so a run starts from the built-in settings.
  explicit GameFolder(const std::filesystem::path& source);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
}  // namespace harness
