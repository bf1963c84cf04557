#pragma once
// "authors.int": "menu" returns to the screen the manager remembers.
#include "engine/ui/NInterface.h"

class CNAuthors : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
};
