#pragma once
// The pause menu over a running game: "yes" ends the game, "no" or Esc resumes it, "options"
// opens the options over the paused game. It holds the world still while it shows.
#include "engine/ui/NInterface.h"

class CNSure : public CNInterface {
 public:
  HRESULT Init() override;
  // Runs on the unscaled frame time, since the manager passes dt scaled by the held TimeScale.
  HRESULT Update(float dt) override;
};
