// Image files: any bytes are refused or decode into exactly width x height pixels within the cap,
// by either decoder.
#include <cstdint>
#include <span>

#include "platform/gpu/ImageDecode.h"

namespace {

void CheckDecoded(bool (*decode)(std::span<const std::uint8_t>, gpu::DecodedImage*), std::span<const std::uint8_t> bytes) {
  gpu::DecodedImage image;
  if (!decode(bytes, &image)) return;
  if (image.width < 1 || image.height < 1 || image.width > gpu::kMaxImageSide || image.height > gpu::kMaxImageSide ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    __builtin_trap();
  }
  // Every pixel is read, as the upload reads them: one past the bytes shows under the sanitizer.
  unsigned sum = 0;
  for (std::uint8_t byte : image.pixels) sum += byte;
  if (sum == 1u << 31) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckDecoded(gpu::DecodeImage, std::span(data, size));
  CheckDecoded(gpu::DecodeImageForUpload, std::span(data, size));
  return 0;
}
