#pragma once
// Which files of a game's data folder go into its archive, which the game can only read as loose
// files beside the archive, and which are not shipped at all.
#include <filesystem>
#include <vector>

enum class DataFileKind {
  Archived,   // read through the file reader, which falls back to the archives
  LooseOnly,  // opened straight from the disk (sounds, music, videos), or a texture the cache
              // looks for in the archives only under its name ending in "jpg"
  NotShipped  // the player's own (saves, high scores) and hidden generator stamps or temporaries
};

// `relative` is below the data folder, e.g. "Textures/hud.tga".
DataFileKind ClassifyDataFile(const std::filesystem::path& relative);

// The regular files below `folder` of the kind, relative to it and sorted; false with a message
// when the folder cannot be walked.
bool ListDataFiles(const std::filesystem::path& folder, DataFileKind kind,
                   std::vector<std::filesystem::path>& files);
