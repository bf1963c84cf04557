// Image files: any bytes are refused or decode into exactly width x height pixels within the cap.
#include <cstdint>
#include <span>

#include "platform/gpu/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gpu::DecodedImage image;
  if (!gpu::DecodeImage(std::span(data, size), &image)) return 0;
  if (image.width < 1 || image.height < 1 || image.width > gpu::kMaxImageSide || image.height > gpu::kMaxImageSide ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    __builtin_trap();
  }
  return 0;
}
