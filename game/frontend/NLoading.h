#pragma once
// "loading.int": the level's caption in "text" while the level starts.
#include "engine/ui/NInterface.h"

class CNLoading : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
};
