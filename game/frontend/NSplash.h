#pragma once
// "splash.int": the window "splash" shows one full-screen picture.
#include "engine/ui/NInterface.h"

class CNSplash : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
};
