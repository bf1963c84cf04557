#pragma once
// Game archives "data\game<N>.dat": a scrambled directory tree followed by the scrambled file
// data. CNFileReader looks a path up here when the loose file is missing, highest number first.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/system/HResult.h"

constexpr std::uint32_t kArchiveMagic = 0xAF1627C4u;

struct ArchiveFile {
  std::uint32_t offset = 0;  // absolute, from the start of the archive file
  std::uint32_t size = 0;
};

struct ArchiveRecord {
  std::map<std::string, ArchiveFile> files;  // lower-cased path with backslashes -> data
  std::int32_t number = 0;
  std::string path;  // "Data\" + file name
};

extern std::vector<ArchiveRecord> ArchiveList;

// Mounts every archive of the folder "data"; E_FAIL when any of them could not be read (its
// record stays, empty), 0 otherwise.
[[nodiscard]] HRESULT MountGameArchives();

// Reads the directory of the archive file at record.path into record.files; E_FAIL with a message
// when the file cannot be read, is not an archive or its directory is damaged (files stay empty).
[[nodiscard]] HRESULT ReadArchiveDirectory(ArchiveRecord& record);

// Sort order of ArchiveList: higher numbers first; equal numbers by path, so the order is defined.
bool CompareArchiveNumbers(const ArchiveRecord& a, const ArchiveRecord& b);

// Position in a descrambled directory and where its entries go.
struct ArchiveCursor {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
  std::uint64_t dataBase = 0;  // 8 + directory size
  std::uint64_t fileSize = 0;  // entries must lie inside the archive file
  ArchiveRecord* record = nullptr;
  int depth = 0;
};

// Reads one directory entry and, for a folder, its children; false when the directory is damaged
// (an entry runs past the directory, a file past the archive, or folders nest too deep).
[[nodiscard]] bool ParseArchiveDirectory(ArchiveCursor& cursor, const std::string& parent);
