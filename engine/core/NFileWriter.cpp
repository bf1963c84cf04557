/*
 * Gathers the output in a growing buffer that Save copies, scrambles if asked and hands over as
 * one atomic write.
 */
#include "engine/core/NFileWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/core/LittleEndian.h"
#include "engine/core/Scrambling.h"
#include "engine/core/Trace.h"
#include "platform/files/AtomicWrite.h"

void CNFileWriter::Write(const void* bytes, int n) {
  if (n < 1) return;
  const auto* first = static_cast<const unsigned char*>(bytes);
  buffer_.insert(buffer_.end(), first, first + n);
}

void CNFileWriter::WriteInt(std::int32_t value) { AppendU32(buffer_, static_cast<std::uint32_t>(value)); }

void CNFileWriter::WriteString(const std::string& text) {
  // This is the layout CNFileReader::ReadString expects. An empty string is just four zero bytes,
  // as Write then adds nothing.
  WriteInt(static_cast<std::int32_t>(text.size()));
  Write(text.data(), static_cast<int>(text.size()));
}

HRESULT CNFileWriter::Save() {
  std::vector<unsigned char> bytes = buffer_;
  if (scramble_) ScrambleBuffer(bytes);
  int error = 0;
  const platform::WriteStatus status = platform::WriteFileAtomically(path_, bytes, &error);
  if (status == platform::WriteStatus::Ok) return S_OK;
  // ENOENT on creation means part of the path, such as its folder, does not exist, hence the
  // separate message.
  if (status == platform::WriteStatus::CannotCreate && error == ENOENT) {
    TraceSink("File - %s not found\n", path_.c_str());
  } else {
    TraceSink("File - %s could not be written: %s\n", path_.c_str(), std::strerror(error));
  }
  return E_FAIL;
}
