// The players' ship-state machines and their keyboard and mouse control.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/NSound.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "game/world/BattleSeam.h"
#include "game/world/Game.h"
#include "game/world/GameBusNames.h"
#include "game/world/NShip.h"
#include "game/world/PlayerShipStates.h"
#include "game/world/PlayerShips.h"
#include "game/world/PointerSteering.h"
#include "game/world/ShipTypes.h"
#include "game/world/WorldState.h"

namespace {
constexpr float kArrivalX = 200.0f;
// Seconds of movement that one call may add to the fly-in: at speed 300 a frame of 0.5 seconds
// moves the ship 30 pixels, not 150.
constexpr float kMaxFlyInStep = 0.1f;

void PlayOnce(CNSound* sound) {
  if (sound == nullptr) return;
  sound->Rewind();
  sound->Play(0, 0);
}

// The second engine sprite of the animation ships carries their animation.
CNSprite2D* AnimationSprite(CNShip& ship) { return ship.engines.size() >= 2 ? &ship.engines[1].sprite : nullptr; }

void StartAnimation(CNShip* ship) {
  if (ship == nullptr) return;
  if (CNSprite2D* sprite = AnimationSprite(*ship)) sprite->Restart();
}

bool AnimationFinished(CNShip& ship) {
  const CNSprite2D* sprite = AnimationSprite(ship);
  // A ship with fewer than two engines never counts as finished, so an animation type without that
  // second engine would hold its seat in the animation state.
  return sprite != nullptr && !sprite->playing;
}

void SetFireFlag(PlayerSeat& seat, bool fire) {
  if (seat.ship == nullptr) return;
  seat.ship->fire = fire;
  for (const auto& drone : seat.drones) drone->fire = fire;
}

void SyncDroneOrbitCenters(PlayerSeat& seat) {
  if (seat.ship == nullptr) return;
  for (const auto& drone : seat.drones) drone->orbitCentre = seat.ship->position;
}

// Lower bound first, then the upper: a ship wider than the screen ends at the upper bound.
float Clamp(float value, float low, float high) { return std::min(std::max(value, low), high); }

// Keeps the hull inside the screen: with a width of 1024 and a radius of 30, x stays between 30
// and 994.
void ClampToScreen(CNShip& ship) {
  ship.position.x = Clamp(ship.position.x, ship.radius, static_cast<float>(Config.ScreenWidth) - ship.radius);
  ship.position.y = Clamp(ship.position.y, ship.radius, static_cast<float>(Config.ScreenHeight) - ship.radius);
}

// The form a transformation ends in: one row down from a form of the first row, else the second
// row's first form.
std::int32_t TransformationResult(const PlayerSeat& seat, std::int32_t rememberedType) {
  // Player 2's type is looked up on player 1's grid and the result is moved back into its range:
  // 50 is looked up as 6. The gun column is carried over from the first row only.
  const ship_type::FormPlace from = ship_type::PlaceOfForm(AsGridForm(seat, rememberedType));
  return AsSeatForm(seat, ship_type::kPlayer1Forms[1][from.side == 0 ? from.guns : 0]);
}
}  // namespace

void SetFireFlagPlayer1() { SetFireFlag(Player1Seat(), true); }
void SetFireFlagPlayer2() { SetFireFlag(Player2Seat(), true); }
void ClearFireFlagPlayer1() { SetFireFlag(Player1Seat(), false); }
void ClearFireFlagPlayer2() { SetFireFlag(Player2Seat(), false); }
void SyncDroneOrbitCentersPlayer1() { SyncDroneOrbitCenters(Player1Seat()); }
void SyncDroneOrbitCentersPlayer2() { SyncDroneOrbitCenters(Player2Seat()); }

// Built anew for each call, so a changed Config.UseMouse counts from the next call on. Pilot2
// tests it the other way round, so exactly one of the two has the mouse and the other the
// keyboard.
Game::Pilot Game::Pilot1() {
  return {Player1Seat(), Player1ControlX, Player1ControlY, Player1BeamSound, Player1ThrowSound, Player1RememberedType,
          Config.UseMouse != 0};
}

Game::Pilot Game::Pilot2() {
  return {Player2Seat(), Player2ControlX, Player2ControlY, Player2BeamSound, Player2ThrowSound, Player2RememberedType,
          Config.UseMouse == 0};
}

void Game::UpdateShipStatePlayer1(float dt) { UpdateShipState(Pilot1(), dt); }
void Game::UpdateShipStatePlayer2(float dt) { UpdateShipState(Pilot2(), dt); }
void Game::UpdateControlPlayer1(float dt) { UpdateControl(Pilot1(), dt); }
void Game::UpdateControlPlayer2(float dt) { UpdateControl(Pilot2(), dt); }
void Game::ReadKeyboardPlayer1() { ReadKeyboard(Pilot1()); }
void Game::ReadKeyboardPlayer2() { ReadKeyboard(Pilot2()); }
void Game::ReadMousePlayer1() { ReadMouse(Pilot1()); }
void Game::ReadMousePlayer2() { ReadMouse(Pilot2()); }
void Game::MoveShipToPointPlayer1(int x, int y, float dt) { MoveShipToPoint(Pilot1(), x, y, dt); }
void Game::MoveShipToPointPlayer2(int x, int y, float dt) { MoveShipToPoint(Pilot2(), x, y, dt); }
void Game::MoveShipByAxesPlayer1(int ax, int ay, float dt) { MoveShipByAxes(Pilot1(), ax, ay, dt); }
void Game::MoveShipByAxesPlayer2(int ax, int ay, float dt) { MoveShipByAxes(Pilot2(), ax, ay, dt); }

// Runs one frame of a seat's state. The cases that break go on to UpdateControl, so the ship can
// be steered during the transformation animation, while the fly-in and the arrival animation
// return first. kSpawned falls to the default case and stays there until something else sets the
// next state.
void Game::UpdateShipState(Pilot pilot, float dt) {
  PlayerSeat& seat = pilot.seat;
  if (seat.ship == nullptr) {
    // Without a ship this method does not reach UpdateControl, so it would not read the button's
    // release and the looping sound would go on.
    if (pilot.beamSound != nullptr) pilot.beamSound->Stop();
    // Player 2's pair is cleared without a ship, player 1's is kept.
    if (seat.player == 2) pilot.controlX = pilot.controlY = 0.0f;
    return;
  }
  switch (seat.shipState) {
    case kFlyingIn:
      FlyIn(pilot, dt);
      return;
    case kTransformationRequested:
      if (IsTransformableForm(AsGridForm(seat, seat.ship->type))) StartTransformation(pilot);
      break;
    case kArrivalAnimation:
      if (!AnimationFinished(*seat.ship)) return;
      seat.shipState = kControl;
      ChangePlayerShipType(seat, seat.shipForm);
      return;
    case kControl:
    case kControlAfterTransformation:
      break;
    case kTransformationAnimation:
      if (AnimationFinished(*seat.ship)) FinishTransformation(pilot);
      break;
    default:
      return;
  }
  UpdateControl(pilot, dt);
}

// Moves the ship right to kArrivalX, then picks the animation by the stored form. For player 1 a
// form of 12, being 11 or more, plays type 5 and ends in FinishTransformation; a form of 8 plays
// type 4 and ends in the arrival case of UpdateShipState.
void Game::FlyIn(Pilot pilot, float dt) {
  PlayerSeat& seat = pilot.seat;
  CNShip* ship = seat.ship.get();
  ship->position.x += ship->speed * std::min(dt, kMaxFlyInStep);
  if (ship->position.x >= kArrivalX) {
    PlayOnce(PlayerChangeSound);
    ship->position.x = kArrivalX;
    const bool special = seat.shipForm >= seat.firstSpecialForm;
    seat.shipState = special ? kTransformationAnimation : kArrivalAnimation;
    ChangePlayerShipType(seat, special ? seat.transformType : seat.arrivalType);
    StartAnimation(seat.ship.get());
    // ChangePlayerShipType has put a new ship into the seat, so the pointer taken at the top is
    // stale.
    ship = seat.ship.get();
  }
  if (pilot.mouse && TimeScale == 1.0f) {
    char coordinates[32];
    std::snprintf(coordinates, sizeof coordinates, "%d,%d", static_cast<int>(ship->position.x),
                  static_cast<int>(ship->position.y));
    CommandManager.Post(bus::kInputChannel, bus::kSetCoords, coordinates, 1);
  } else {
    pilot.controlX = pilot.controlY = 0.0f;
  }
}

void Game::StartTransformation(Pilot pilot) {
  PlayerSeat& seat = pilot.seat;
  // Only player 1's requested transformation sounds.
  if (seat.player == 1) PlayOnce(PlayerChangeSound);
  seat.shipState = kTransformationAnimation;
  // Must come before the type change, since afterwards the seat's ship has the animation type and
  // its gun column could not be found again.
  pilot.rememberedType = seat.ship->type;
  ChangePlayerShipType(seat, seat.transformType);
  StartAnimation(seat.ship.get());
}

void Game::FinishTransformation(Pilot pilot) {
  PlayerSeat& seat = pilot.seat;
  seat.shipState = kControlAfterTransformation;
  // A special form that came by the fly-in never passed StartTransformation, so its target is the
  // stored form and not the remembered type.
  const std::int32_t type =
      seat.shipForm >= seat.firstSpecialForm ? seat.shipForm : TransformationResult(seat, pilot.rememberedType);
  ChangePlayerShipType(seat, type);
}

void Game::UpdateControl(Pilot pilot, float dt) {
  // Player 2 is steered also while the world is paused.
  if (pilot.seat.player == 1 && WorldPaused != 0) return;
  // The control pair has two meanings: a screen point for the mouse, a direction of -1, 0 or 1 on
  // each axis for the keyboard. Reading comes first so that the move uses this frame's input.
  if (pilot.mouse) {
    ReadMouse(pilot);
    MoveShipToPoint(pilot, static_cast<int>(pilot.controlX), static_cast<int>(pilot.controlY), dt);
  } else {
    ReadKeyboard(pilot);
    MoveShipByAxes(pilot, static_cast<int>(pilot.controlX), static_cast<int>(pilot.controlY), dt);
  }
}

void Game::PressFire(Pilot pilot) {
  PlayerSeat& seat = pilot.seat;
  // Only the first press after a release lets the held corpses go; repeated presses without a
  // release between them find the flag already cleared.
  if (seat.fireReleased != 0) Battle().ReleaseHeldCorpses(seat.releaseState);
  seat.fireReleased = 0;
  seat.fireHeld = 1;
  if (seat.player == 1) ShowHelpOnce(13);
}

void Game::ReadKeyboard(Pilot pilot) {
  PlayerSeat& seat = pilot.seat;
  // The fire flag is set on every reading, with or without a command; the fire key drives only
  // fireHeld, fireReleased and the held corpses.
  SetFireFlag(seat, true);
  const std::vector<Command>* commands = CommandManager.Get(bus::kKeyboardChannel);
  if (commands == nullptr) return;
  for (const Command& c : *commands) {
    const bool down = c.parameter == bus::kKeyDown;
    const bool up = c.parameter == bus::kKeyUp;
    if (!down && !up) continue;
    if (c.command == bus::kLeftAction) {
      pilot.controlX = down ? -1.0f : 0.0f;
    } else if (c.command == bus::kRightAction) {
      pilot.controlX = down ? 1.0f : 0.0f;
    } else if (c.command == bus::kUpAction) {
      pilot.controlY = down ? -1.0f : 0.0f;
    } else if (c.command == bus::kDownAction) {
      pilot.controlY = down ? 1.0f : 0.0f;
    } else if (c.command == bus::kFireAction) {
      if (down && TimeScale != 0.0f) {
        PressFire(pilot);
      } else if (up) {
        // A release counts even at time scale 0, where presses are ignored, so fire does not stay
        // held through a standstill.
        seat.fireReleased = 1;
        seat.fireHeld = 0;
      }
    }
  }
}

void Game::ReadMouse(Pilot pilot) {
  PlayerSeat& seat = pilot.seat;
  SetFireFlag(seat, true);
  // Player 1 ignores the mouse while the world stands still; player 2 only its presses.
  if (seat.player == 1 && TimeScale == 0.0f) return;
  const std::vector<Command>* commands = CommandManager.Get(bus::kMouseChannel);
  if (commands == nullptr) return;
  for (const Command& c : *commands) {
    pieces_.clear();
    SplitParameters(c.parameter, pieces_);
    if (c.command == bus::kMove) {
      if (pieces_.size() < 2) continue;
      pilot.controlX = static_cast<float>(std::atoi(pieces_[0].c_str()));
      pilot.controlY = static_cast<float>(std::atoi(pieces_[1].c_str()));
      continue;
    }
    // The empty check matters: a button command without a number must not pass as button 0.
    const bool firstButton = !pieces_.empty() && std::atoi(pieces_[0].c_str()) == 0;
    if (!firstButton) continue;
    if (c.command == bus::kButtonDown && TimeScale != 0.0f) {
      PressFire(pilot);
      if (pilot.beamSound != nullptr) pilot.beamSound->Play(0, CNSound::kPlayLooping);
    } else if (c.command == bus::kButtonUp) {
      seat.fireReleased = 1;
      seat.fireHeld = 0;
      if (pilot.beamSound != nullptr) pilot.beamSound->Stop();
      if (seat.stackWeight > 0.0f && pilot.throwSound != nullptr) pilot.throwSound->Play(0, 0);
    }
  }
}

void Game::MoveShipToPoint(Pilot pilot, int x, int y, float dt) {
  CNShip* ship = pilot.seat.ship.get();
  if (ship == nullptr) return;
  const Vector2 d = Vector2{static_cast<float>(x), static_cast<float>(y)} - ship->position;
  // The step is the way times dt, speed, 0.1 and f. At 100 pixels, speed 300 and dt 0.016, f is
  // capped at 0.2 and the ship moves 9.6 pixels; below 0.2 pixels f is the distance itself, so the
  // step fades out.
  const float f = std::min(Vec2Length(d), kPointerApproachCap);
  ship->position.x += d.x * dt * ship->speed * kPointerApproachRate * f;
  ship->position.y += d.y * dt * ship->speed * kPointerApproachRate * f;
  ClampToScreen(*ship);
  // Comes after the clamp, so that the drones circle the place the ship really has.
  SyncDroneOrbitCenters(pilot.seat);
}

void Game::MoveShipByAxes(Pilot pilot, int ax, int ay, float dt) {
  CNShip* ship = pilot.seat.ship.get();
  if (ship == nullptr) return;
  // Each axis gets the full speed: at speed 300 and dt 0.02 a diagonal moves 6 pixels right and 6
  // down, about 8.5 in all.
  ship->position.x += static_cast<float>(ax) * dt * ship->speed;
  ship->position.y += static_cast<float>(ay) * dt * ship->speed;
  ClampToScreen(*ship);
  SyncDroneOrbitCenters(pilot.seat);
}
