#pragma once
// Whether a page is in this process's memory: its page table entry is present (bit 63 of its entry
// in /proc/self/pagemap, readable by the process itself).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

inline bool PageResident(const void* at) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  std::uint64_t entry = 0;
  const auto offset = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(at) / page * sizeof entry);
  const bool read = pagemap >= 0 && ::pread(pagemap, &entry, sizeof entry, offset) == sizeof entry;
  if (pagemap >= 0) ::close(pagemap);
  return read && (entry >> 63) != 0;
}
