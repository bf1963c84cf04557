#pragma once
// The application object: the game's start-up and its order of one frame, on top of the shell.
#include <string>
#include <vector>

#include "engine/app/NApp.h"

class CNSound;
class CNSoundCasher;

class Game : public CNApp {
 public:
  Game() = default;
  ~Game() override = default;

  HRESULT Init(HINSTANCE instance, const std::string& title) override;
  HRESULT Frame() override;
  void Shutdown() override;

  // The sound-event player; owned by Entities, of which it is the only entry.
  CNSoundCasher* SoundCasher = nullptr;

  // Target point in screen pixels of a mouse-steered ship, or the axes -1, 0, +1 of a
  // keyboard-steered one.
  float Player1ControlX = 0.0f;
  float Player1ControlY = 0.0f;
  float Player2ControlX = 0.0f;
  float Player2ControlY = 0.0f;

  // Owned by the sound cache. Each player has a beam hum and a throw of its own.
  CNSound* PlayerChangeSound = nullptr;
  CNSound* Player1BeamSound = nullptr;
  CNSound* Player1ThrowSound = nullptr;
  CNSound* Player2BeamSound = nullptr;
  CNSound* Player2ThrowSound = nullptr;

 private:
  void ReadGameModeCommands();
  void ReadInputCommands();

  std::vector<std::string> coordinatePieces_;  // kept, so reading coordinates allocates once
};

// The program: start-up, the frame loop, shutdown and the companion launches. Returns 0.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, char* commandLine, int showCommand);

// Opens file (relative to folder) with the desktop: see platform::ShellOpen for what is allowed.
void OpenWithShell(const char* folder, const char* file, const char* parameters);
