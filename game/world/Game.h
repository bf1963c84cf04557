#pragma once
// The application object: the game's start-up, its order of one frame, the players' control and
// the level start, on top of the shell.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/NApp.h"
#include "engine/core/NGameEntity.h"

class CNSound;
class CNSoundCasher;
struct PlayerSeat;

// The screen manager as the game's start-up, frame and shutdown use it. The front end, a layer
// above the world, builds it; the program hands the game its maker.
class CNScreenManager : public CNGameEntity {
 public:
  // The configured sound volume, which start-up has just muted: the one the manager restores.
  virtual void SetSavedSoundVolume(float volume) = 0;
  // The player's own sound volume, whatever the manager holds muted: the one the settings keep.
  virtual float PlayerSoundVolume() const = 0;
};

using ScreenManagerMaker = std::unique_ptr<CNScreenManager> (*)();

class Game : public CNApp {
 public:
  // Without a maker the game runs without its screens (tests of the world alone).
  explicit Game(ScreenManagerMaker makeScreenManager = nullptr);
  ~Game() override;

  [[nodiscard]] HRESULT Init(HINSTANCE instance, const std::string& title) override;
  [[nodiscard]] HRESULT Frame() override;
  void Shutdown() override;

  // The sound-event player while the game runs; owned by Entities, of which it is the only entry.
  CNSoundCasher* SoundCasher = nullptr;

  void StartLevel(int level);

  // The players' ship-state machines: fly-in, arrival and transformation animations, control.
  void UpdateShipStatePlayer1(float dt);
  void UpdateShipStatePlayer2(float dt);
  void UpdateControlPlayer1(float dt);
  void UpdateControlPlayer2(float dt);
  void ReadKeyboardPlayer1();
  void ReadKeyboardPlayer2();
  void ReadMousePlayer1();
  void ReadMousePlayer2();
  void MoveShipToPointPlayer1(int x, int y, float dt);
  void MoveShipToPointPlayer2(int x, int y, float dt);
  void MoveShipByAxesPlayer1(int ax, int ay, float dt);
  void MoveShipByAxesPlayer2(int ax, int ay, float dt);

  // Target point in screen pixels of a mouse-steered ship, or the axes -1, 0, +1 of a
  // keyboard-steered one.
  float Player1ControlX = 0.0f;
  float Player1ControlY = 0.0f;
  float Player2ControlX = 0.0f;
  float Player2ControlY = 0.0f;

  // The screen manager; made by Init and deleted by Shutdown (or with the game).
  std::unique_ptr<CNScreenManager> ScreenManager;

  // Owned by the sound cache. Each player has a beam hum and a throw of its own.
  CNSound* PlayerChangeSound = nullptr;
  CNSound* Player1BeamSound = nullptr;
  CNSound* Player1ThrowSound = nullptr;
  CNSound* Player2BeamSound = nullptr;
  CNSound* Player2ThrowSound = nullptr;

  // The base form a requested transformation started from, per player.
  std::int32_t Player1RememberedType = 0;
  std::int32_t Player2RememberedType = 0;

 private:
  // One player's side of the control: its world seat and what the game keeps for it.
  struct Pilot {
    PlayerSeat& seat;
    float& controlX;
    float& controlY;
    CNSound* beamSound;
    CNSound* throwSound;
    std::int32_t& rememberedType;
    bool mouse;  // this player steers with the mouse
  };
  Pilot Pilot1();
  Pilot Pilot2();
  void UpdateShipState(Pilot pilot, float dt);
  void FlyIn(Pilot pilot, float dt);
  void StartTransformation(Pilot pilot);
  void FinishTransformation(Pilot pilot);
  void UpdateControl(Pilot pilot, float dt);
  void ReadKeyboard(Pilot pilot);
  void ReadMouse(Pilot pilot);
  void PressFire(Pilot pilot);
  void MoveShipToPoint(Pilot pilot, int x, int y, float dt);
  void MoveShipByAxes(Pilot pilot, int ax, int ay, float dt);
  void ReadGameModeCommands();
  void ReadInputCommands();

  ScreenManagerMaker makeScreenManager_;
  std::vector<std::string> pieces_;  // kept, so splitting parameters allocates once
};

// The fire flag of the player's ship and of each of its drones (player ships fire all the time).
void SetFireFlagPlayer1();
void SetFireFlagPlayer2();
void ClearFireFlagPlayer1();
void ClearFireFlagPlayer2();
// Every drone of the player orbits the player's ship.
void SyncDroneOrbitCentersPlayer1();
void SyncDroneOrbitCentersPlayer2();

// Opens file (relative to folder) with the desktop: see platform::ShellOpen for what is allowed.
void OpenWithShell(const char* folder, const char* file, const char* parameters);
