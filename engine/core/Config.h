#pragma once
// The process-wide settings record, loaded from and saved to "zevlin.cfg".
#include <cstdint>

struct ConfigRecord {
  std::int32_t ScreenWidth = 640;
  std::int32_t ScreenHeight = 480;
  std::uint8_t FullScreen = 0;
  std::int32_t BitsPerPixel = 16;
  std::int32_t Channels = 2;
  std::int32_t Frequency = 22050;
  std::int32_t BitRate = 8;
  float MusicVolume = 0.5f;
  float SoundVolume = 0.5f;
  float MotionBlur = 0.0f;
  std::int32_t Difficulty = 0;  // not stored in the file
  std::int32_t UseMouse = 1;
  std::int32_t TwoPlayers = 0;
  std::int32_t AllLevels = 0;
  float Mouse = 0.5f;
  std::int32_t Helpers = 1;
};

extern ConfigRecord Config;
