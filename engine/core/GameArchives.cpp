/*
 * Finds the archives in the data folder and indexes their contents by path, without loading any
 * file data. MountGameArchives adds a record for each archive and has ReadArchiveDirectory fill
 * it; that checks the header, descrambles the directory and parses it through an ArchiveCursor.
 * ParseEntry and ParseFolder call each other down the tree, and AddFile stores each file found.
 * The cursor carries the read position and the remaining limits through the whole recursion, and
 * the first refusal ends the parse with its reason in cursor.fault.
 */
#include "engine/core/GameArchives.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/LittleEndian.h"
#include "engine/core/NFileSearcher.h"
#include "engine/core/Scrambling.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"
#include "platform/files/InputFile.h"

std::vector<ArchiveRecord> ArchiveList;

namespace {

// Offsets are 32-bit, so no archive can be larger.
constexpr std::uint64_t kMaxArchiveBytes = 0xFFFFFFFFull;
// A directory entry is at least its four 32-bit fields.
constexpr std::size_t kMinEntryBytes = 16;
// Folders nest only a few levels in practice; a deeper tree is damage, not data.
constexpr int kMaxFolderDepth = 32;
// The directory is read whole; ten thousand entries take well under a megabyte.
constexpr std::uint32_t kMaxDirectoryBytes = 8u << 20;

// Always returns false, so a check can record its reason and fail in one statement.
bool Refuse(ArchiveCursor& cursor, std::string fault) {
  cursor.fault = std::move(fault);
  return false;
}

std::string TooManyEntries() { return "it has more than " + std::to_string(kMaxArchiveEntries) + " entries"; }

// Position never exceeds size, so the subtraction cannot wrap. On failure neither value nor
// position changes.
bool ReadU32(ArchiveCursor& cursor, std::uint32_t& value) {
  if (cursor.size - cursor.position < 4) return false;
  value = LoadU32(cursor.data + cursor.position);
  cursor.position += 4;
  return true;
}

// "game<N>.dat", prefix and extension compared with case.
bool IsArchiveName(const std::string& name) {
  return name.size() >= 7 && name.compare(0, 4, "game") == 0 && name.compare(name.size() - 3, 3, "dat") == 0;
}

// Drops the 4 characters of "game" and the last 4 of ".dat": "game12.dat" has 10 characters, so 2
// are taken from index 4, giving "12". A name with nothing between them counts as 0.
std::int32_t ArchiveNumber(const std::string& name) {
  return name.size() > 8 ? TextToInt(name.substr(4, name.size() - 8)) : 0;
}

bool ParseEntry(ArchiveCursor& cursor, std::string& path);

bool ParseFolder(ArchiveCursor& cursor, std::string& path, std::uint32_t children) {
  const std::int32_t count = static_cast<std::int32_t>(children);
  // The stored count is read as signed, so zero or a negative count makes an empty folder.
  if (count <= 0) return true;
  if (cursor.depth >= kMaxFolderDepth) {
    return Refuse(cursor, "folders nest deeper than " + std::to_string(kMaxFolderDepth) + " levels");
  }
  // Refuses an impossible count before any child is parsed. With 100 bytes left, at most 6 entries
  // of 16 bytes can follow, so a count of 7 fails here.
  if (static_cast<std::size_t>(count) > (cursor.size - cursor.position) / kMinEntryBytes) {
    return Refuse(cursor, "a folder has more children than the directory holds");
  }
  if (static_cast<std::size_t>(count) > cursor.entriesLeft) return Refuse(cursor, TooManyEntries());
  ++cursor.depth;
  // Stays in the shared path for all the children; ParseEntry cuts it off together with the
  // folder's name.
  path += '\\';
  for (std::int32_t i = 0; i < count; ++i) {
    if (!ParseEntry(cursor, path)) return false;
  }
  --cursor.depth;
  return true;
}

bool AddFile(ArchiveCursor& cursor, const std::string& path, std::uint32_t offset, std::uint32_t size) {
  // Added in 64 bits so that a large offset cannot wrap around to a small start.
  const std::uint64_t start = cursor.dataBase + offset;
  // Start is checked first, so fileSize - start cannot wrap. In an archive of 1000 bytes, a file
  // starting at 900 may have 100 bytes but not 101.
  if (start > cursor.fileSize || size > cursor.fileSize - start) {
    return Refuse(cursor, "a file lies past the end of the archive");
  }
  if (path.size() > cursor.keyBytesLeft) {
    return Refuse(cursor, "its paths take more than " + std::to_string(kArchiveKeyBytesPerDirectoryByte) +
                              " bytes per byte of its directory");
  }
  // Each file pays for its full path, because every key repeats the names of its folders; long
  // folder names above many files could otherwise take far more memory than the directory itself.
  cursor.keyBytesLeft -= path.size();
  std::string key = path;
  ToLower(key);
  // A repeated path, or one that differs only in case, replaces the earlier file.
  cursor.record->files.insert_or_assign(std::move(key), ArchiveFile{static_cast<std::uint32_t>(start), size});
  return true;
}

// The entry's name is appended to `path` for its own parse and taken off again, so a folder's
// children share one buffer: building a path costs its name, not its whole length.
bool ParseEntry(ArchiveCursor& cursor, std::string& path) {
  if (cursor.entriesLeft == 0) return Refuse(cursor, TooManyEntries());
  --cursor.entriesLeft;
  std::uint32_t nameLength = 0, offset = 0, size = 0, children = 0;
  // The name length is checked against the bytes left before it is used, which also keeps the path
  // length sum below from overflowing.
  if (!ReadU32(cursor, nameLength) || nameLength > cursor.size - cursor.position) {
    return Refuse(cursor, "an entry runs past the directory");
  }
  if (path.size() + nameLength > kMaxArchivePathBytes) {
    return Refuse(cursor, "a path is longer than " + std::to_string(kMaxArchivePathBytes) + " bytes");
  }
  const std::size_t parentLength = path.size();
  path.append(reinterpret_cast<const char*>(cursor.data + cursor.position), nameLength);
  cursor.position += nameLength;
  if (!ReadU32(cursor, offset) || !ReadU32(cursor, size) || !ReadU32(cursor, children)) {
    return Refuse(cursor, "an entry runs past the directory");
  }
  // The sign of the offset tells a folder from a file, so a file's offset can be at most
  // 0x7FFFFFFF.
  const bool parsed = static_cast<std::int32_t>(offset) < 0 ? ParseFolder(cursor, path, children)
                                                             : AddFile(cursor, path, offset, size);
  path.resize(parentLength);
  return parsed;
}

// The directory of an open archive into record.files; the fault, or "" when it is intact.
std::string ReadDirectory(const platform::InputFile& file, std::uint32_t directorySize, ArchiveRecord& record) {
  if (directorySize > kMaxDirectoryBytes) return "its directory is larger than 8 MiB";
  // The caller has already read the 8 header bytes, so the file is at least that long and the
  // subtraction cannot wrap.
  if (directorySize > file.Size() - 8) return "its directory runs past the end of the file";
  std::vector<unsigned char> directory(directorySize);
  if (!file.ReadAt(8, directory.data(), directory.size())) return "its directory cannot be read";
  DescrambleBuffer(directory);
  // File offsets count from the end of the directory, hence dataBase. A directory of 1000 bytes
  // may build 1048576 + 8000 bytes of keys.
  ArchiveCursor cursor{.data = directory.data(),
                       .size = directory.size(),
                       .dataBase = 8ull + directorySize,
                       .fileSize = file.Size(),
                       .record = &record,
                       .keyBytesLeft = kArchiveKeyBytesAllowance + kArchiveKeyBytesPerDirectoryByte * directorySize};
  return ParseArchiveDirectory(cursor, "") ? "" : cursor.fault;
}

}  // namespace

HRESULT ReadArchiveDirectory(ArchiveRecord& record) {
  record.files.clear();
  platform::InputFile file;
  unsigned char header[8];
  if (file.Open(record.path, kMaxArchiveBytes) != platform::OpenStatus::Ok || !file.ReadAt(0, header, 8) ||
      LoadU32(header) != kArchiveMagic) {
    TraceSink("Cannot read game archive\n");
    return E_FAIL;
  }
  if (const std::string fault = ReadDirectory(file, LoadU32(header + 4), record); !fault.empty()) {
    // Entries parsed before the fault are dropped too, so a damaged archive never supplies some of
    // its files.
    record.files.clear();
    TraceSink("Damaged game archive - %s: %s\n", record.path.c_str(), fault.c_str());
    return E_FAIL;
  }
  return S_OK;
}

bool CompareArchiveNumbers(const ArchiveRecord& a, const ArchiveRecord& b) {
  if (a.number != b.number) return a.number > b.number;
  return a.path < b.path;
}

bool ParseArchiveDirectory(ArchiveCursor& cursor, const std::string& parent) {
  std::string path = parent;
  return ParseEntry(cursor, path);
}

// Records are appended without clearing the list, so this is meant to run once. A search that
// finds nothing is not an error, and one bad archive does not stop the others from being mounted.
HRESULT MountGameArchives() {
  CNFileSearcher searcher("data\\*.*");
  if (FAILED(searcher.FindFirst())) return S_OK;
  HRESULT result = S_OK;
  do {
    const std::string& name = searcher.GetFileName();
    if (searcher.IsDirectory() || !IsArchiveName(name)) continue;
    ArchiveList.push_back(ArchiveRecord{{}, ArchiveNumber(name), "Data\\" + name});
    if (FAILED(ReadArchiveDirectory(ArchiveList.back()))) result = E_FAIL;
  } while (searcher.FindNext());
  // Sorted only after the loop, which relies on back() being the record just added.
  std::sort(ArchiveList.begin(), ArchiveList.end(), CompareArchiveNumbers);
  return result;
}
