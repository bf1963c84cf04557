#pragma once
// Decoding of the image files textures are made from (TGA, PNG, JPG, BMP), with sizes capped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace gpu {

constexpr int kMaxImageSide = 4096;

// The pixels of a picture, never copied on their way to the driver: the decoder's own buffer (taken
// with malloc, as stb takes its own), or bytes of the file that the caller keeps.
class ImagePixels {
 public:
  ImagePixels() = default;
  ImagePixels(std::uint8_t* owned, std::size_t size) : owned_(owned), data_(owned), size_(size) {}
  explicit ImagePixels(std::span<const std::uint8_t> borrowed) : data_(borrowed.data()), size_(borrowed.size()) {}

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size_; }
  std::uint8_t operator[](std::size_t i) const { return data_[i]; }

 private:
  struct Release {
    void operator()(std::uint8_t* pixels) const;
  };
  std::unique_ptr<std::uint8_t, Release> owned_;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

enum class PixelOrder : std::uint8_t { Rgba, Bgra };

struct DecodedImage {
  int width = 0;
  int height = 0;
  PixelOrder order = PixelOrder::Rgba;
  ImagePixels pixels;  // four bytes a texel in `order`, top row first
};

// False for bytes that are not an image of a supported format, or one larger than the cap; the
// size is checked from the header before any pixel memory is taken. The pixels come as R, G, B, A.
[[nodiscard]] bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage* image);
// As DecodeImage, but an uncompressed 32-bit TGA keeps its file's B, G, R, A order, which a texture
// takes as it is, with no decoding: a top-first one's pixels are the file's own bytes, so the image
// must not outlive them; the rows of a bottom-first one are copied.
[[nodiscard]] bool DecodeImageForUpload(std::span<const std::uint8_t> bytes, DecodedImage* image);

}  // namespace gpu
