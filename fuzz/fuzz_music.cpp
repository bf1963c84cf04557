// Hostile music files: FFmpeg's demuxer and decoder behind the music decoder, and the conversion of
// whatever channel layout, sample format and rate each frame claims, must neither crash, hang nor
// leak.
#include <cstdint>
#include <vector>

#include "platform/media/MusicDecoder.h"

namespace {
constexpr int kBlockFrames = 4096;
// A valid track plays this many blocks at most before and after a seek, so every input ends soon.
constexpr int kMaxBlocks = 64;

void ReadSome(platform::MusicDecoder& decoder, std::vector<std::int16_t>& block) {
  for (int i = 0; i < kMaxBlocks && decoder.Read(block.data(), kBlockFrames) == kBlockFrames; ++i) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::vector<std::int16_t> block(2 * kBlockFrames);
  platform::MusicDecoder decoder;
  if (decoder.OpenBytes(std::vector<std::uint8_t>(data, data + size)) != S_OK) return 0;
  (void)decoder.Duration();
  ReadSome(decoder, block);
  if (decoder.Seek(0.25)) ReadSome(decoder, block);
  return 0;
}
