#pragma once
// Collects bytes in memory and writes the file in one go, scrambled where asked. The file is
// replaced atomically, so a failed save leaves the previous file intact.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/HResult.h"

class CNFileWriter {
 public:
  CNFileWriter(const std::string& path, bool scramble) : path_(path), scramble_(scramble) {}
  virtual ~CNFileWriter() = default;

  // Appends n bytes; nothing when n < 1.
  void Write(const void* bytes, int n);
  void WriteInt(std::int32_t value);
  // The length as WriteInt, then the bytes.
  void WriteString(const std::string& text);
  // E_FAIL when the file cannot be created or written completely, reported with the file and
  // the cause. The buffer itself is never scrambled, so a second save writes the same bytes.
  [[nodiscard]] HRESULT Save();

 private:
  std::vector<unsigned char> buffer_;
  std::string path_;
  bool scramble_;
};
