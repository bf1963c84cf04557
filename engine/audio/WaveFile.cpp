/*
 * Parses a sound file held in memory, or gathers samples and encodes them into a file on Close.
 * For reading, Open loads the bytes, ReadHeader sets riff_ and format_, and ResetFile locates the
 * samples that Read then hands out piece by piece. For writing, Open also starts the data, Write
 * appends to bytes_, and Close produces the file. The same bytes_ serves both directions, so mode_
 * decides which calls are accepted.
 */
#include "engine/audio/WaveFile.h"

#include <cstring>

#include "engine/audio/LooseFile.h"
#include "engine/audio/WaveEncoding.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Trace.h"

namespace {
// A minute of CD-quality stereo fits; a larger file is not a sound effect.
constexpr std::size_t kMaxWaveFileMiB = 64;
constexpr std::size_t kMaxWaveFileBytes = kMaxWaveFileMiB << 20;

// KSDATAFORMAT_SUBTYPE_PCM, the sub-format GUID of PCM samples in an extensible format.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The first character lands in the lowest byte, matching what LoadU32 reads from the file: "RIFF"
// becomes 0x46464952.
constexpr std::uint32_t FourCc(const char (&s)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[3])) << 24;
}
}  // namespace

// A write failure is lost here; a writer that needs the result must call Close itself.
WaveFile::~WaveFile() { (void)Close(); }

HRESULT WaveFile::Open(const char* file, const platform::WaveFormat* format, std::uint32_t mode) {
  if (!file) return E_INVALIDARG;
  (void)Close();
  // Close leaves the format and size readable, so they are cleared here before the next file.
  format_.reset();
  dataSize_ = 0;
  if (mode == kRead) return OpenForReading(file);
  if (mode == kWrite && format) return OpenForWriting(file, *format);
  return E_INVALIDARG;
}

HRESULT WaveFile::OpenForReading(const char* file) {
  // No program resources hold sounds here, so a file that cannot be read is the end of it.
  const platform::OpenStatus status = ReadLooseFile(file, kMaxWaveFileBytes, &bytes_);
  if (status == platform::OpenStatus::TooLarge) {
    TraceSink("sound \"%s\" is larger than %zu MiB\n", file, kMaxWaveFileMiB);
  } else if (status == platform::OpenStatus::Refused) {
    TraceSink("sound \"%s\" is there but cannot be read: %s\n", file, platform::kRefusedReason);
  }
  if (status != platform::OpenStatus::Ok) return E_FAIL;
  open_ = true;
  mode_ = kRead;
  // ReadHeader has to come first: ResetFile searches within the riff_ bounds it sets.
  if (FAILED(ReadHeader()) || FAILED(ResetFile())) {
    (void)Close();
    format_.reset();
    return E_FAIL;
  }
  // The cast cannot truncate, as the file is capped at 64 MiB.
  dataSize_ = static_cast<std::uint32_t>(data_.size);
  return S_OK;
}

bool WaveFile::FindChunk(std::uint32_t id, std::uint64_t from, std::uint64_t end, Chunk* found) const {
  // With end held to the bytes present, the loop condition guarantees that the 8 header bytes of a
  // chunk can be read.
  end = std::min<std::uint64_t>(end, bytes_.size());
  for (std::uint64_t at = from; at + 8 <= end;) {
    const std::uint32_t size = LoadU32(bytes_.data() + at + 4);
    if (LoadU32(bytes_.data() + at) == id) {
      found->id = id;
      found->start = at + 8;
      // A chunk never holds more than the file does.
      found->size = std::min<std::uint64_t>(size, bytes_.size() - found->start);
      return true;
    }
    // Steps over the padding byte of odd chunks: one at 12 with size 5 is followed by one at 12 +
    // 8 + 5 + 1 = 26. The 64-bit sum cannot wrap on a huge stored size.
    at += 8 + static_cast<std::uint64_t>(size) + (size & 1);
  }
  return false;
}

HRESULT WaveFile::ReadHeader() {
  if (bytes_.size() < 12 || LoadU32(bytes_.data()) != FourCc("RIFF") || LoadU32(bytes_.data() + 8) != FourCc("WAVE")) {
    return E_FAIL;
  }
  // The stored size is cut to the bytes that follow the 8-byte header. Contents start with the
  // "WAVE" form, so chunk searches begin 4 bytes later, at 12.
  riff_ = {FourCc("RIFF"), 8, std::min<std::uint64_t>(LoadU32(bytes_.data() + 4), bytes_.size() - 8)};
  Chunk fmt;
  if (!FindChunk(FourCc("fmt "), riff_.start + 4, riff_.start + riff_.size, &fmt) || fmt.size < 16) {
    return E_FAIL;
  }
  auto format = std::make_unique<platform::WaveFormat>();
  const std::uint64_t at = fmt.start;
  format->formatTag = LoadU16(bytes_.data() + at);
  format->channels = LoadU16(bytes_.data() + at + 2);
  format->samplesPerSec = LoadU32(bytes_.data() + at + 4);
  format->avgBytesPerSec = LoadU32(bytes_.data() + at + 8);
  format->blockAlign = LoadU16(bytes_.data() + at + 12);
  format->bitsPerSample = LoadU16(bytes_.data() + at + 14);
  if (format->formatTag != WAVE_FORMAT_PCM) {
    if (at + 18 > bytes_.size()) return E_FAIL;
    // The count of extra bytes sits at 16 and the bytes themselves start at 18. An extensible
    // format needs 22 of them: 2 + 4 bytes of other fields, then the 16-byte sub-format compared
    // below.
    const std::uint16_t extra = LoadU16(bytes_.data() + at + 16);
    if (at + 18 + extra > bytes_.size()) return E_FAIL;
    format->extra.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at + 18),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(at + 18 + extra));
    // Extensible PCM holds the same samples as plain PCM and plays as such.
    if (format->formatTag == WAVE_FORMAT_EXTENSIBLE && extra >= 22 &&
        std::memcmp(format->extra.data() + 6, kPcmSubFormat, sizeof kPcmSubFormat) == 0) {
      format->formatTag = WAVE_FORMAT_PCM;
      format->extra.clear();
    }
  }
  // Stored only once everything parsed, so a failed header leaves format_ null.
  format_ = std::move(format);
  return S_OK;
}

HRESULT WaveFile::ResetFile() {
  if (!open_) return CO_E_NOTINITIALIZED;
  if (mode_ == kRead) {
    if (!FindChunk(FourCc("data"), riff_.start + 4, riff_.start + riff_.size, &data_)) return E_FAIL;
    readAt_ = data_.start;
    left_ = data_.size;
    return S_OK;
  }
  if (writingData_) return E_FAIL;  // one "data" chunk per file
  writingData_ = true;
  return S_OK;
}

HRESULT WaveFile::Read(std::uint8_t* buffer, std::uint32_t size, std::uint32_t* sizeRead) {
  if (!open_ || mode_ != kRead) return CO_E_NOTINITIALIZED;
  if (!buffer || !sizeRead) return E_INVALIDARG;
  *sizeRead = 0;
  // Reading past the end is no error: with 100 bytes left, a request for 300 gives 100, and the
  // next one gives S_OK with 0.
  const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, left_));
  std::memcpy(buffer, bytes_.data() + readAt_, n);
  readAt_ += n;
  left_ -= n;
  *sizeRead = n;
  return S_OK;
}

HRESULT WaveFile::OpenForWriting(const char* file, const platform::WaveFormat& format) {
  // The file is made whole when it is closed: until then only the samples are kept.
  bytes_.clear();
  writingData_ = false;
  path_ = file;
  format_ = std::make_unique<platform::WaveFormat>(format);
  open_ = true;
  mode_ = kWrite;
  // Starts the data at once, so Write may follow Open directly and a further ResetFile fails.
  return ResetFile();
}

HRESULT WaveFile::Write(const std::uint8_t* data, std::uint32_t size, std::uint32_t* sizeWritten) {
  if (!open_ || mode_ != kWrite || !writingData_) return CO_E_NOTINITIALIZED;
  if (!data || !sizeWritten) return E_INVALIDARG;
  bytes_.insert(bytes_.end(), data, data + size);
  *sizeWritten = size;
  return S_OK;
}

HRESULT WaveFile::Close() {
  if (!open_) return S_OK;
  // Cleared first, so a second Close, such as the destructor's, neither writes the file again nor
  // reports an error.
  open_ = false;
  HRESULT hr = S_OK;
  // A closed file's "fact" chunk holds 0: no sample count is kept.
  if (mode_ == kWrite && !WriteLooseFile(path_, EncodeWave(*format_, bytes_, 0))) hr = E_FAIL;
  // Swapping with an empty vector releases the memory, whereas clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(bytes_);
  data_ = {};
  writingData_ = false;
  left_ = 0;
  return hr;
}
