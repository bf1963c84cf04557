/*
 * Thin adapters between the sound code and the platform file layer: a whole-file read bounded by a
 * byte cap, and an atomic write whose status is reduced to success or failure.
 */
#include "engine/audio/LooseFile.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/InputFile.h"

platform::OpenStatus ReadLooseFile(const std::string& gamePath, std::size_t cap, std::vector<std::uint8_t>* bytes) {
  return platform::ReadWholeFile(gamePath, *bytes, cap);
}

bool WriteLooseFile(const std::string& gamePath, const std::vector<std::uint8_t>& bytes) {
  return platform::WriteFileAtomically(gamePath, bytes) == platform::WriteStatus::Ok;
}
