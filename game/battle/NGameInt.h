#pragma once
// The in-game display screen of "interface.int": the counters, hearts and bars the battle screen
// sets, and the help pop-up, whose buttons and Esc it handles while a page is open.
#include "engine/ui/NInterface.h"

class CNWindow;

class CNGameInt : public CNInterface {
 public:
  CNGameInt() = default;
  ~CNGameInt() override = default;

  // Loads "interface.int"; the display starts hidden, its input locked.
  [[nodiscard]] HRESULT Init() override;
  // Draws the display; closes the pop-up on "continue" or Esc, and "control"/"control2" switch
  // the help pages on and off.
  HRESULT Update(float dt) override;

  // The pop-up's windows, shown and hidden together.
  CNWindow* helpers = nullptr;
  CNWindow* menu = nullptr;  // visible exactly while a pop-up is open
  CNWindow* text = nullptr;
  CNWindow* continueButton = nullptr;
  CNWindow* control = nullptr;   // shown while the help pages are off
  CNWindow* control2 = nullptr;  // shown while they are on

  // "control2" with the help pages on, else "control".
  void ShowHelpersButton();
};
