#pragma once
// The video player: plays a file from "Data\Video" into a power-of-two texture that the texture
// cache knows as "video", so every window textured "video" shows the current frame. The frame sits
// at the texture's top-left; layouts size their windows by NextPowerOfTwo. Opened with sound, the
// file's sound track plays with the picture at the sound-effect volume set when it opens (the
// game opens its own videos without sound).
#include <memory>
#include <string>

#include "platform/gpu/Resources.h"
#include "platform/media/VideoStream.h"
#include "platform/system/HResult.h"

class CPAVIPlayer {
 public:
  explicit CPAVIPlayer(platform::VideoStreamFactory makeStream = platform::CreateVideoStream);
  virtual ~CPAVIPlayer();
  CPAVIPlayer(const CPAVIPlayer&) = delete;
  CPAVIPlayer& operator=(const CPAVIPlayer&) = delete;

  [[nodiscard]] HRESULT CreateStreams();
  // Releasing the streams also ends playback, so an owner waiting for the end is never left
  // waiting after a device reset took the streams away. The texture keeps the last frame.
  void ReleaseStreams();
  [[nodiscard]] HRESULT Reinit();
  [[nodiscard]] HRESULT Open(const std::string& name, bool withoutSound);
  // Starts an open video from its first frame unless it is playing already.
  [[nodiscard]] bool Play();
  // Stops and releases the streams: the video must be opened again to play.
  void Stop();
  // Takes the frame that is due into the texture; at the end stops, or restarts when looping.
  void Update(float dt);
  gpu::Texture* GetTexture() const { return texture_.get(); }

  bool Loop = false;
  bool WithoutSound = false;
  bool Playing = false;

 private:
  void CopyFrame(const platform::VideoFrame& frame);
  void ForgetTexture();

  platform::VideoStreamFactory makeStream_;
  std::unique_ptr<platform::VideoStream> stream_;
  bool opened_ = false;  // a file is open on the streams
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  std::unique_ptr<gpu::Texture> texture_;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int textureBits_ = -1;
};

// The video screen's player, whose streams a device reset releases; null when there is none.
extern CPAVIPlayer* ActiveVideoPlayer;

// 2 below 2; otherwise the smallest power of two strictly greater than n (256 gives 512).
int NextPowerOfTwo(int n);
