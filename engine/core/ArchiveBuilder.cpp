/*
 * Packs files into one archive image in memory. BuildArchive turns the backslash paths into a tree
 * of folders, and WriteFolder then walks the tree once, growing the directory and the data side by
 * side. WrapArchive scrambles the directory and puts the header before both, so stored offsets
 * count from the start of the data block, not of the archive. The tree points into the caller's
 * entries instead of copying them, so they must stay unchanged until the walk is done.
 */
#include "engine/core/ArchiveBuilder.h"

#include <memory>
#include <utility>

#include "engine/core/GameArchives.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Scrambling.h"

namespace {

struct Folder {
  // Exactly one of folder and file is set: WriteFolder reads file without a check once folder is
  // null.
  struct Child {
    std::string name;
    std::unique_ptr<Folder> folder;            // set for a folder
    const ArchiveEntry* file = nullptr;        // set for a file
  };
  std::vector<Child> children;

  Folder& Subfolder(const std::string& name) {
    for (Child& child : children) {
      if (child.folder && child.name == name) return *child.folder;
    }
    // The folder lives on the heap, so the returned reference stays valid when children grows and
    // moves its elements.
    children.push_back(Child{name, std::make_unique<Folder>(), nullptr});
    return *children.back().folder;
  }
};

// Depth first, folders right before their children; file data is laid out in the same order.
void WriteFolder(const std::string& name, const Folder& folder, std::vector<unsigned char>& directory,
                 std::vector<unsigned char>& data) {
  AppendDirectoryEntry(directory, name, -1, 0, static_cast<std::int32_t>(folder.children.size()));
  for (const Folder::Child& child : folder.children) {
    if (child.folder) {
      WriteFolder(child.name, *child.folder, directory, data);
      continue;
    }
    // Must come before the data is appended: the size so far is this file's offset. Files of 10
    // and 5 bytes get offsets 0 and 10.
    AppendDirectoryEntry(directory, child.name, static_cast<std::int32_t>(data.size()),
                         static_cast<std::uint32_t>(child.file->data.size()), 0);
    // Scrambled in a copy, since the entry belongs to the caller.
    std::vector<unsigned char> bytes = child.file->data;
    ScrambleBuffer(bytes);
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
}

}  // namespace

void AppendDirectoryEntry(std::vector<unsigned char>& directory, const std::string& name, std::int32_t offset,
                          std::uint32_t size, std::int32_t children) {
  AppendU32(directory, static_cast<std::uint32_t>(name.size()));
  directory.insert(directory.end(), name.begin(), name.end());
  AppendU32(directory, static_cast<std::uint32_t>(offset));
  AppendU32(directory, size);
  AppendU32(directory, static_cast<std::uint32_t>(children));
}

std::vector<unsigned char> WrapArchive(std::vector<unsigned char> directory, const std::vector<unsigned char>& data) {
  ScrambleBuffer(directory);
  std::vector<unsigned char> archive;
  archive.reserve(8 + directory.size() + data.size());
  AppendU32(archive, kArchiveMagic);
  AppendU32(archive, static_cast<std::uint32_t>(directory.size()));
  archive.insert(archive.end(), directory.begin(), directory.end());
  archive.insert(archive.end(), data.begin(), data.end());
  return archive;
}

std::vector<unsigned char> BuildArchive(const std::string& top, const std::vector<ArchiveEntry>& entries) {
  Folder root;
  for (const ArchiveEntry& entry : entries) {
    Folder* folder = &root;
    std::size_t start = 0;
    // For "Tables\ships.txt" the slash is found at 6, the folder "Tables" is entered and start
    // becomes 7, which leaves "ships.txt" as the file name.
    for (std::size_t slash; (slash = entry.path.find('\\', start)) != std::string::npos; start = slash + 1) {
      folder = &folder->Subfolder(entry.path.substr(start, slash - start));
    }
    folder->children.push_back(Folder::Child{entry.path.substr(start), nullptr, &entry});
  }
  std::vector<unsigned char> directory, data;
  WriteFolder(top, root, directory, data);
  return WrapArchive(std::move(directory), data);
}
