/*
 * Builds the file image in memory by appending and passes a copy of it to one atomic write,
 * scrambling only that copy.
 */
#include "engine/core/NFileWriter.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/Scrambling.h"
#include "engine/core/Trace.h"
#include "platform/files/AtomicWrite.h"

void CNFileWriter::Write(const void* bytes, int n) {
  // A negative n would put the end of the range before its start.
  if (n < 1) return;
  const auto* first = static_cast<const unsigned char*>(bytes);
  buffer_.insert(buffer_.end(), first, first + n);
}

void CNFileWriter::WriteInt(std::int32_t value) { AppendU32(buffer_, static_cast<std::uint32_t>(value)); }

// Zero bytes inside the text are written and counted, but CNFileReader::ReadString returns only
// what precedes the first one.
void CNFileWriter::WriteString(const std::string& text) {
  WriteInt(static_cast<std::int32_t>(text.size()));
  Write(text.data(), static_cast<int>(text.size()));
}

HRESULT CNFileWriter::Save() {
  std::vector<unsigned char> bytes = buffer_;
  if (scramble_) ScrambleBuffer(bytes);
  switch (platform::WriteFileAtomically(path_, bytes)) {
    case platform::WriteStatus::Ok:
      return S_OK;
    case platform::WriteStatus::CannotCreate:
      TraceSink("File - %s not found\n", path_.c_str());
      return E_FAIL;
    case platform::WriteStatus::WriteFailed:
      break;
  }
  // Reached by a failed write, and by a status the switch does not list.
  TraceSink("Unknown error in file - %s\n", path_.c_str());
  return E_FAIL;
}
