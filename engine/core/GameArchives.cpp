#include "engine/core/GameArchives.h"

#include <algorithm>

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
// Ten thousand entries take well under a megabyte; the cap keeps a hostile directory from
// turning into millions of map entries.
constexpr std::uint32_t kMaxDirectoryBytes = 8u << 20;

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

std::int32_t ArchiveNumber(const std::string& name) {
  return name.size() > 8 ? TextToInt(name.substr(4, name.size() - 8)) : 0;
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
  const std::uint32_t directorySize = LoadU32(header + 4);
  std::vector<unsigned char> directory;
  bool intact = directorySize <= kMaxDirectoryBytes && directorySize <= file.Size() - 8;
  if (intact) {
    directory.resize(directorySize);
    intact = file.ReadAt(8, directory.data(), directory.size());
  }
  if (intact) {
    DescrambleBuffer(directory);
    ArchiveCursor cursor{directory.data(), directory.size(), 0, 8ull + directorySize, file.Size(), &record, 0};
    intact = ParseArchiveDirectory(cursor, "");
  }
  if (!intact) {
    record.files.clear();
    TraceSink("Damaged game archive - %s\n", record.path.c_str());
    return E_FAIL;
  }
  return S_OK;
}

bool CompareArchiveNumbers(const ArchiveRecord& a, const ArchiveRecord& b) {
  if (a.number != b.number) return a.number > b.number;
  return a.path < b.path;
}

bool ParseArchiveDirectory(ArchiveCursor& cursor, const std::string& parent) {
  std::uint32_t nameLength = 0, offset = 0, size = 0, children = 0;
  if (!ReadU32(cursor, nameLength) || nameLength > cursor.size - cursor.position) return false;
  std::string path = parent;
  path.append(reinterpret_cast<const char*>(cursor.data + cursor.position), nameLength);
  cursor.position += nameLength;
  if (!ReadU32(cursor, offset) || !ReadU32(cursor, size) || !ReadU32(cursor, children)) return false;

  if (static_cast<std::int32_t>(offset) < 0) {
    const std::int32_t count = static_cast<std::int32_t>(children);
    if (count <= 0) return true;
    if (cursor.depth >= kMaxFolderDepth ||
        static_cast<std::size_t>(count) > (cursor.size - cursor.position) / kMinEntryBytes) {
      return false;
    }
    ++cursor.depth;
    path += '\\';
    for (std::int32_t i = 0; i < count; ++i) {
      if (!ParseArchiveDirectory(cursor, path)) return false;
    }
    --cursor.depth;
    return true;
  }
  const std::uint64_t start = cursor.dataBase + offset;
  if (start > cursor.fileSize || size > cursor.fileSize - start) return false;
  ToLower(path);
  cursor.record->files[path] = ArchiveFile{static_cast<std::uint32_t>(start), size};
  return true;
}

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
  std::sort(ArchiveList.begin(), ArchiveList.end(), CompareArchiveNumbers);
  return result;
}
