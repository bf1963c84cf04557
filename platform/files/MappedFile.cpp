#include "platform/files/MappedFile.h"

#include <sys/mman.h>

namespace platform {

MappedFile::~MappedFile() { Unmap(); }

void MappedFile::Unmap() {
  if (size_ > 0) ::munmap(const_cast<std::uint8_t*>(bytes_), size_);
  bytes_ = nullptr;
  size_ = 0;
}

OpenStatus MappedFile::Open(const std::string& path, std::uint64_t maxBytes) {
  Unmap();
  InputFile file;
  const OpenStatus status = file.Open(path, maxBytes);
  if (status != OpenStatus::Ok || file.Size() == 0) return status;
  const auto size = static_cast<std::size_t>(file.Size());
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.Descriptor(), 0);
  if (mapped == MAP_FAILED) return OpenStatus::Unreadable;
  bytes_ = static_cast<const std::uint8_t*>(mapped);
  size_ = size;
  return OpenStatus::Ok;
}

}  // namespace platform
