#pragma once
// The screen sizes the game supports, one row each: every module writes its layouts for each of
// them into the size's folder, and the data tests check every one.
#include <string>

namespace datagen {

struct ScreenSize {
  int width, height;
};

inline constexpr ScreenSize kScreenSizes[] = {{640, 480}, {800, 600}, {1024, 768}};

// "Data/Interface/640x480/"
inline std::string LayoutFolder(const ScreenSize& size) {
  return "Data/Interface/" + std::to_string(size.width) + "x" + std::to_string(size.height) + "/";
}

}  // namespace datagen
