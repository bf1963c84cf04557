#pragma once
// The first menu: a new game, the load-game, options, authors and high-score screens, the exit,
// and an optional logo that opens the shortcut "website.url".
#include "engine/ui/NInterface.h"

class CNMainMenu : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;

 private:
  void OnRelease(const std::string& window);
};

// The source size of a picture file in pixels, read through the file reader; 0 x 0 when the file
// is missing or no picture.
void GetImageSize(const std::string& file, int* width, int* height);
