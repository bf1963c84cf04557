#pragma once
// Loads one whole data file, from the loose file or else from the mounted game archives, removes
// the scrambling where asked and reads it sequentially (little-endian, strings as a 32-bit length
// and that many bytes). Reads never go past the end: they yield zeros or "" and set an error flag.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/HResult.h"

class CNFileReader {
 public:
  // The path is looked up lower-cased; scrambled: a loose file must be descrambled after loading.
  CNFileReader(const std::string& path, bool scrambled);
  virtual ~CNFileReader() = default;

  // Loads the whole file again; E_FAIL when it is found nowhere or cannot be read.
  [[nodiscard]] HRESULT Load();
  const unsigned char* GetData() const { return data_.data(); }
  unsigned GetSize() const { return size_; }

  void Read(void* destination, unsigned n);
  std::int32_t ReadInt();
  float ReadFloat();
  // A 32-bit length n and n bytes, cut at the first zero byte among them.
  std::string ReadString();
  bool IsAtEnd() const { return position_ >= size_; }
  unsigned GetPosition() const { return position_; }
  // A read asked for more bytes than were left.
  bool HasError() const { return error_; }

 private:
  [[nodiscard]] HRESULT LoadLoose(bool& found);
  [[nodiscard]] HRESULT LoadFromArchives();

  std::vector<unsigned char> data_;
  unsigned size_ = 0;
  std::string path_;
  bool scrambled_;
  unsigned position_ = 0;
  bool error_ = false;
};
