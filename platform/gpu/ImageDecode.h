#pragma once
// Decoding of the image files textures are made from (TGA, PNG, JPG, BMP), with sizes capped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace gpu {

constexpr int kMaxImageSide = 4096;

// The decoder's own pixel buffer, kept as it is: a picture is never copied on its way to the driver.
class ImagePixels {
 public:
  ImagePixels() = default;
  ImagePixels(std::uint8_t* pixels, std::size_t size) : pixels_(pixels), size_(size) {}

  const std::uint8_t* data() const { return pixels_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size_; }
  std::uint8_t operator[](std::size_t i) const { return pixels_.get()[i]; }

 private:
  struct Release {
    void operator()(std::uint8_t* pixels) const;
  };
  std::unique_ptr<std::uint8_t, Release> pixels_;
  std::size_t size_ = 0;
};

struct DecodedImage {
  int width = 0;
  int height = 0;
  ImagePixels rgba;  // R, G, B, A bytes, top row first
};

// False for bytes that are not an image of a supported format, or one larger than the cap; the
// size is checked from the header before any pixel memory is taken.
[[nodiscard]] bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage* image);

}  // namespace gpu
