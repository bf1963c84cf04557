#include "engine/audio/LooseFile.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/InputFile.h"
#include "platform/files/Path.h"

std::string LooseFilePath(const std::string& gamePath) { return platform::ResolvePath(gamePath); }

platform::OpenStatus ReadLooseFile(const std::string& gamePath, std::size_t cap, std::vector<std::uint8_t>* bytes) {
  return platform::ReadWholeFile(gamePath, *bytes, cap);
}

bool WriteLooseFile(const std::string& gamePath, const std::vector<std::uint8_t>& bytes) {
  return platform::WriteFileAtomically(gamePath, bytes) == platform::WriteStatus::Ok;
}
