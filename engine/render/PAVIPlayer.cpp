/*
 * Polls a platform video stream and copies each due frame into a texture that the texture cache
 * points at. Open makes a fresh stream and fits the texture to the frame, Play starts it, and
 * Update moves the pictures until the end or Stop. opened_ guards playback: once the streams are
 * released, Play and Update do nothing until Open succeeds again. The texture outlives the
 * streams, and the next Open reuses it when size and colour depth match.
 */
#include "engine/render/PAVIPlayer.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/VolumeRule.h"
#include "engine/core/Config.h"
#include "engine/core/Trace.h"
#include "engine/render/NGraphics.h"
#include "engine/render/NTextureManager.h"

CPAVIPlayer* ActiveVideoPlayer = nullptr;

int NextPowerOfTwo(int n) {
  // A 640 x 480 frame gives 1024 x 512. The bound in the loop ends the doubling at 1 << 30, before
  // an int overflows.
  int power = 2;
  while (power <= n && power < (1 << 30)) power <<= 1;
  return power;
}

CPAVIPlayer::CPAVIPlayer(platform::VideoStreamFactory makeStream) : makeStream_(makeStream) {}

CPAVIPlayer::~CPAVIPlayer() {
  ReleaseStreams();
  if (ActiveVideoPlayer == this) ActiveVideoPlayer = nullptr;
  ForgetTexture();
}

HRESULT CPAVIPlayer::CreateStreams() {
  stream_ = makeStream_ ? makeStream_() : nullptr;
  if (!stream_) return ReportError(E_OUTOFMEMORY, "PAVIPlayer");
  return S_OK;
}

void CPAVIPlayer::ReleaseStreams() {
  stream_.reset();
  opened_ = false;
  Playing = false;
}

// Releasing first clears opened_, which CreateStreams leaves alone, so a new stream does not count
// as having a file open.
HRESULT CPAVIPlayer::Reinit() {
  ReleaseStreams();
  const HRESULT hr = CreateStreams();
  if (FAILED(hr)) ReleaseStreams();
  return hr;
}

HRESULT CPAVIPlayer::Open(const std::string& name, bool withoutSound) {
  WithoutSound = withoutSound;
  gpu::Device* device = Graphics.GetDevice();
  // Tested before Reinit, so a lost device leaves the stream of the video already open in place.
  if (!device || FAILED(device->TestCooperativeLevel())) return E_FAIL;
  (void)Reinit();  // a missing stream is caught just below
  if (!stream_) return E_FAIL;

  const bool thirtyTwoBits = Config.BitsPerPixel == 32;
  const std::string path = "Data\\Video\\" + name;
  HRESULT hr = stream_->Open(path, thirtyTwoBits ? platform::VideoPixelFormat::X8R8G8B8 : platform::VideoPixelFormat::R5G6B5,
                             !withoutSound);
  if (FAILED(hr)) return ReportError(hr, "PAVIPlayer");
  // This is a success code, so it passes the FAILED test above and the picture still plays.
  if (hr == VFW_S_AUDIO_NOT_RENDERED) TraceSink("video \"%s\": its sound track cannot be played, it plays silent\n", path.c_str());
  if (stream_->Width() < 1 || stream_->Height() < 1 || stream_->Width() > platform::kMaxVideoSide ||
      stream_->Height() > platform::kMaxVideoSide) {
    return ReportError(VFW_E_INVALID_FILE_FORMAT, "PAVIPlayer");
  }
  frameWidth_ = stream_->Width();
  frameHeight_ = stream_->Height();

  const int width = NextPowerOfTwo(frameWidth_);
  const int height = NextPowerOfTwo(frameHeight_);
  if (!texture_ || textureBits_ != Config.BitsPerPixel || textureWidth_ != width || textureHeight_ != height) {
    // The cache lets go of the old texture before it is freed, so "video" never names freed memory.
    ForgetTexture();
    hr = device->CreateTexture(width, height, thirtyTwoBits ? gpu::Format::X8R8G8B8 : gpu::Format::R5G6B5, &texture_);
    // After a failure the sizes stay 0 and the depth -1, as ForgetTexture set them, so the next
    // Open tries again.
    if (FAILED(hr)) return ReportError(hr, "PAVIPlayer");
    textureWidth_ = width;
    textureHeight_ = height;
    textureBits_ = Config.BitsPerPixel;
  }
  if (!withoutSound) stream_->SetVolume(VolumeFromLevel(Config.SoundVolume));
  opened_ = true;
  Playing = false;
  if (CNTextureManager* cache = Graphics.GetTextureManager()) cache->SetVideoTexture(texture_.get());
  return S_OK;
}

bool CPAVIPlayer::Play() {
  if (opened_ && !Playing) {
    stream_->Start();
    Playing = true;
  }
  return true;
}

void CPAVIPlayer::Stop() {
  if (stream_) stream_->Stop();
  Playing = false;
  ReleaseStreams();
}

void CPAVIPlayer::Update(float) {
  if (!opened_ || !Playing) return;
  platform::VideoFrame frame;
  switch (stream_->Poll(&frame)) {
    case platform::VideoPoll::NewFrame:
      CopyFrame(frame);
      break;
    case platform::VideoPoll::Ended:
      stream_->Stop();
      // Cleared before Play, which starts the stream only when Playing is false; otherwise a
      // looping video would stop here.
      Playing = false;
      if (Loop) (void)Play();
      break;
    case platform::VideoPoll::NoNewFrame:
      break;
  }
}

void CPAVIPlayer::CopyFrame(const platform::VideoFrame& frame) {
  if (!texture_) return;
  void* bits = nullptr;
  int pitch = 0;
  if (FAILED(texture_->LockRect(&bits, &pitch))) return;
  const int rows = std::min(frame.height, textureHeight_);
  // The two pitches can differ, so rows are copied one by one with the smaller: pitches of 2560
  // and 4096 copy 2560 bytes a row.
  const auto rowBytes = static_cast<std::size_t>(std::min(frame.pitch, pitch));
  auto* target = static_cast<std::uint8_t*>(bits);
  for (int row = 0; row < rows; ++row) {
    std::memcpy(target + static_cast<std::ptrdiff_t>(row) * pitch,
                frame.pixels + static_cast<std::ptrdiff_t>(row) * frame.pitch, rowBytes);
  }
  (void)texture_->UnlockRect(std::min(frame.width, textureWidth_), rows);
}

void CPAVIPlayer::ForgetTexture() {
  CNTextureManager* cache = Graphics.GetTextureManager();
  if (texture_ && cache) cache->SetVideoTexture(nullptr);
  texture_.reset();
  textureWidth_ = textureHeight_ = 0;
  textureBits_ = -1;
}
