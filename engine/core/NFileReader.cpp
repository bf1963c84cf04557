/*
 * Brings a whole file into memory and serves sequential reads from that copy. The path on disk is
 * tried first, and the mounted archives only when nothing loadable stands there. The read methods
 * all work through one position and one error flag, so a caller can read a run of values and check
 * for errors once at the end.
 */
#include "engine/core/NFileReader.h"

#include <cstring>

#include "engine/core/GameArchives.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Scrambling.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/Trace.h"
#include "platform/files/InputFile.h"

CNFileReader::CNFileReader(const std::string& path, bool scrambled) : path_(path), scrambled_(scrambled) {
  ToLower(path_);
}

HRESULT CNFileReader::Load() {
  data_.clear();
  size_ = 0;
  bool found = false;
  const HRESULT loose = LoadLoose(found);
  return found ? loose : LoadFromArchives();
}

HRESULT CNFileReader::LoadLoose(bool& found) {
  const platform::OpenStatus status = platform::ReadWholeFile(path_, data_);
  // Only a missing or refused file sends Load on to the archives. One that is too large or
  // unreadable ends the load, so an archived copy doesn't silently stand in for it.
  found = status != platform::OpenStatus::Missing && status != platform::OpenStatus::Refused;
  switch (status) {
    case platform::OpenStatus::Ok:
      size_ = static_cast<unsigned>(data_.size());
      if (scrambled_) DescrambleBuffer(data_);
      return S_OK;
    case platform::OpenStatus::TooLarge:
      TraceSink("File - %s is too large\n", path_.c_str());
      return E_FAIL;
    case platform::OpenStatus::Unreadable:
      TraceSink("Unknown error in file - %s\n", path_.c_str());
      return E_FAIL;
    case platform::OpenStatus::Refused:
      // Named like the file but not one: reported, and the archives may still hold the file.
      TraceSink("File - %s is there but cannot be read: %s\n", path_.c_str(), platform::kRefusedReason);
      break;
    case platform::OpenStatus::Missing:
      break;
  }
  return E_FAIL;
}

HRESULT CNFileReader::LoadFromArchives() {
  for (const ArchiveRecord& archive : ArchiveList) {
    // The first archive in list order that has the path and opens decides the result. The key must
    // match the lower-cased path exactly.
    const auto entry = archive.files.find(path_);
    if (entry == archive.files.end()) continue;
    platform::InputFile file;
    if (file.Open(archive.path, UINT32_MAX) != platform::OpenStatus::Ok) {
      TraceSink("File - %s not found\n", archive.path.c_str());
      continue;
    }
    // Checked before the resize, so a bad size in the archive's table cannot demand a huge
    // allocation.
    if (entry->second.size > platform::kMaxDataFileBytes) {
      TraceSink("File - %s is too large\n", path_.c_str());
      return E_FAIL;
    }
    data_.resize(entry->second.size);
    if (!file.ReadAt(entry->second.offset, data_.data(), data_.size())) {
      data_.clear();
      TraceSink("Unknown error in file - %s\n", path_.c_str());
      return E_FAIL;
    }
    size_ = entry->second.size;
    // Archived data is descrambled whatever scrambled_ says; that flag concerns loose files.
    DescrambleBuffer(data_);
    return S_OK;
  }
  return E_FAIL;
}

void CNFileReader::Read(void* destination, unsigned n) {
  const unsigned available = position_ < size_ ? size_ - position_ : 0;
  const unsigned copied = n < available ? n : available;
  if (copied > 0) std::memcpy(destination, data_.data() + position_, copied);
  // With 3 bytes left, ReadInt gets those 3 and a zero as its top byte, and the error flag is set.
  if (copied < n) {
    std::memset(static_cast<unsigned char*>(destination) + copied, 0, n - copied);
    error_ = true;
  }
  position_ += copied;
}

std::int32_t CNFileReader::ReadInt() {
  unsigned char bytes[4];
  Read(bytes, 4);
  return static_cast<std::int32_t>(LoadU32(bytes));
}

float CNFileReader::ReadFloat() {
  const std::uint32_t bits = static_cast<std::uint32_t>(ReadInt());
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string CNFileReader::ReadString() {
  const std::uint32_t length = static_cast<std::uint32_t>(ReadInt());
  // Compared with the bytes left, because position_ + length could wrap. A stored -1 becomes
  // 4294967295 and fails here.
  if (length > size_ - position_) {
    error_ = true;
    position_ = size_;
    return "";
  }
  if (length == 0) return "";
  const char* text = reinterpret_cast<const char*>(data_.data() + position_);
  // Moves over the full stored length even when a zero byte cuts the text, so the next read starts
  // at the next field.
  position_ += length;
  return std::string(text, strnlen(text, length));
}
