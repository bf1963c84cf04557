#pragma once
// The shop between levels: coins buy one more life, drone or place in the wreck stack at the
// difficulty's prices; "menu" goes on to the loading screen.
#include "engine/ui/NInterface.h"

class CNUpgrade : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
  void SetActive(bool active) override;

  void RefreshShop();
  // Shows help page page, or hides the help panel for -1.
  void ShowHelp(int page);

 private:
  void OnRelease(const std::string& window);
  void ShowHelpersToggle();
};
