/*
 * Maps a file for reading and hands its pages back on request. Open drops the previous mapping
 * first, so spans taken from Bytes before then must no longer be used. A size_ of 0 means nothing
 * is mapped, which Unmap and Release both test.
 */
#include "platform/files/MappedFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

MappedFile::~MappedFile() { Unmap(); }

void MappedFile::Unmap() {
  if (size_ > 0) ::munmap(const_cast<std::uint8_t*>(bytes_), size_);
  bytes_ = nullptr;
  size_ = 0;
}

void MappedFile::Release(std::span<const std::uint8_t> bytes) const {
  const auto start = reinterpret_cast<std::uintptr_t>(bytes_);
  const std::uintptr_t first = std::max(reinterpret_cast<std::uintptr_t>(bytes.data()), start);
  const std::uintptr_t end = std::min(reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size(), start + size_);
  if (size_ == 0 || first >= end) return;
  // The mapping starts on a page and its last page is whole: the pages around the bytes are its own.
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Rounded outwards to whole pages: with 4096-byte pages, bytes 5000 to 9000 of the file release
  // 4096 to 12288.
  const std::uintptr_t from = first & ~(page - 1), to = (end + page - 1) & ~(page - 1);
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

OpenStatus MappedFile::Open(const std::string& path, std::uint64_t maxBytes) {
  Unmap();
  InputFile file;
  const OpenStatus status = file.Open(path, maxBytes);
  // mmap rejects a length of 0, so an empty file returns Ok with no mapping.
  if (status != OpenStatus::Ok || file.Size() == 0) return status;
  const auto size = static_cast<std::size_t>(file.Size());
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.Descriptor(), 0);
  if (mapped == MAP_FAILED) return OpenStatus::Unreadable;
  bytes_ = static_cast<const std::uint8_t*>(mapped);
  size_ = size;
  return OpenStatus::Ok;
}

}  // namespace platform
