#pragma once
// Game archives "data\game<N>.dat": a scrambled directory tree followed by the scrambled file
// data. CNFileReader looks a path up here when the loose file is missing, highest number first.
#include <cstddef>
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
// when the file cannot be read, is not an archive, or its directory is damaged or over the bounds
// below (files stay empty).
[[nodiscard]] HRESULT ReadArchiveDirectory(ArchiveRecord& record);

// Sort order of ArchiveList: higher numbers first; equal numbers by path, so the order is defined.
bool CompareArchiveNumbers(const ArchiveRecord& a, const ArchiveRecord& b);

// What one directory may cost, so that mounting takes time and memory in proportion to its size.
// A key, or a folder's path, no longer than a path can be (PATH_MAX less its terminating zero).
constexpr std::size_t kMaxArchivePathBytes = 4095;
// Entries of one directory, files and folders counted alike (the game's data has about a hundred).
constexpr std::size_t kMaxArchiveEntries = 65536;
// Bytes of the keys built, per byte of the directory, above an allowance. A file entry takes at
// least 16 bytes, so any directory whose keys are at most 128 bytes long fits, whatever its size.
constexpr std::uint64_t kArchiveKeyBytesPerDirectoryByte = 8;
constexpr std::uint64_t kArchiveKeyBytesAllowance = 1u << 20;

// Position in a descrambled directory, where its entries go and what is left of its bounds.
struct ArchiveCursor {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
  std::uint64_t dataBase = 0;  // 8 + directory size
  std::uint64_t fileSize = 0;  // entries must lie inside the archive file
  ArchiveRecord* record = nullptr;
  int depth = 0;
  std::string fault{};  // why the directory was refused
  std::size_t entriesLeft = kMaxArchiveEntries;
  std::uint64_t keyBytesLeft = 0;  // the allowance and the directory's share, for ReadArchiveDirectory
};

// Reads one directory entry and, for a folder, its children; false with cursor.fault set when the
// directory is damaged (an entry runs past the directory, a file past the archive, folders nest
// too deep) or would cost more than its bounds allow.
[[nodiscard]] bool ParseArchiveDirectory(ArchiveCursor& cursor, const std::string& parent);
