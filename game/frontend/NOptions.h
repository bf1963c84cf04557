#pragma once
// The options: sound and music volume, mouse sensitivity, one or two players and which player
// steers with the mouse, edited live in Config (saved at exit).
#include "engine/ui/NInterface.h"

class CNOptions : public CNInterface {
 public:
  HRESULT Init() override;
  HRESULT Update(float dt) override;
  void SetActive(bool active) override;

  void RefreshSoundSlider();
  void RefreshMusicSlider();
  void RefreshMouseSlider();
  void RefreshPlayersToggle();
  void RefreshControlToggle();
  // Offers the control choices (main menu) or hides them (over a running game).
  void ShowControlOptions(bool show);

 private:
  void OnRelease(const std::string& window);
  void ShowLights(const char* prefix, int lit);
};

// Lights lit for a sound volume, and for a music volume or mouse sensitivity (may exceed 6).
int SoundLights(float volume);
int LevelLights(float level);
