#pragma once
// A video stream as the video player sees it: open a file, its frame size, start from the first
// frame, stop, and take the frame that is due. Frames arrive already converted to the pixel format
// of the texture they go to. A file opened with sound plays its sound track beside the picture,
// started and stopped with it, and the sound's clock sets the picture's pace. The FFmpeg stream is
// the real one; tests put a fake in its place.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/HResult.h"

namespace platform {

enum class VideoPixelFormat : std::uint8_t {
  X8R8G8B8,  // B, G, R, 255 bytes
  R5G6B5,    // little-endian 16-bit words
};

int BytesPerVideoPixel(VideoPixelFormat format);

// A decoded frame: `height` rows of `pitch` bytes, valid until the next call of Poll or Stop.
struct VideoFrame {
  const std::uint8_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

enum class VideoPoll : std::uint8_t {
  NoNewFrame,  // the frame shown is still the current one
  NewFrame,    // a later frame is due
  Ended,       // the last frame has been shown; reported once per start
};

// Larger videos are refused before anything is allocated for them.
constexpr int kMaxVideoSide = 2048;

class VideoStream {
 public:
  virtual ~VideoStream() = default;
  // A failure code when the file is missing, not a regular file, or holds no video this layer
  // decodes at a size up to kMaxVideoSide; the stream is then closed. With sound, a file whose
  // audio cannot be played opens silent with VFW_S_AUDIO_NOT_RENDERED.
  [[nodiscard]] virtual HRESULT Open(const std::string& path, VideoPixelFormat format, bool withSound) = 0;
  // The sound track's volume in hundredths of a decibel (-10000 to 0), kept for every start.
  virtual void SetVolume(long volume) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Plays from the first frame; the stream's time runs from now on the sound's clock while the
  // sound is heard, else on the platform clock.
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Never waits for the decoder: a frame that is not decoded yet is simply not due.
  virtual VideoPoll Poll(VideoFrame* frame) = 0;
};

using VideoStreamFactory = std::unique_ptr<VideoStream> (*)();

// The stream on FFmpeg.
std::unique_ptr<VideoStream> CreateVideoStream();

}  // namespace platform
