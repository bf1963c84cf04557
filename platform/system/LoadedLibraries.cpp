/*
 * Drops resident read-only pages of libraries loaded after a LoadedLibraries object was made. The
 * constructor records the load addresses present, and ReleaseReadOnlyPagesOfNew walks the loaded
 * objects again and handles those whose address is not on the list.
 */
#include "platform/system/LoadedLibraries.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {

// A library with text relocations has had code pages written at load: none of its pages go.
bool HasTextRelocations(const dl_phdr_info& info) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info.dlpi_phdr[i];
    if (header.p_type != PT_DYNAMIC) continue;
    for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + header.p_vaddr); entry->d_tag != DT_NULL;
         ++entry) {
      // The mark comes in an older form, a tag of its own, or as a bit in DT_FLAGS.
      if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL))) return true;
    }
  }
  return false;
}

void ReleaseReadOnlySegments(const dl_phdr_info& info) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info.dlpi_phdr[i];
    // MADV_DONTNEED discards private changes, so a writable segment would fall back to the file's
    // contents and lose its relocations.
    if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0) continue;
    const std::uintptr_t start = info.dlpi_addr + header.p_vaddr;
    // Widened to whole pages: with 4096-byte pages, 0x1234 to 0x2234 becomes 0x1000 to 0x3000.
    const std::uintptr_t from = start & ~(page - 1), to = (start + header.p_memsz + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  }
}

int NoteBase(dl_phdr_info* info, std::size_t, void* bases) {
  static_cast<std::vector<std::uintptr_t>*>(bases)->push_back(info->dlpi_addr);
  // Zero continues the walk.
  return 0;
}

int ReleaseIfNew(dl_phdr_info* info, std::size_t, void* before) {
  const auto& bases = *static_cast<const std::vector<std::uintptr_t>*>(before);
  if (!std::binary_search(bases.begin(), bases.end(), info->dlpi_addr) && !HasTextRelocations(*info)) {
    ReleaseReadOnlySegments(*info);
  }
  return 0;
}

}  // namespace

LoadedLibraries::LoadedLibraries() {
  dl_iterate_phdr(NoteBase, &before_);
  // ReleaseIfNew searches by bisection.
  std::sort(before_.begin(), before_.end());
}

void LoadedLibraries::ReleaseReadOnlyPagesOfNew() const {
  dl_iterate_phdr(ReleaseIfNew, const_cast<std::vector<std::uintptr_t>*>(&before_));
}

}  // namespace platform
