/*
 * Turns event names posted on the sound channel into playing sounds. Init fills a pool of buffers
 * per event, and Update looks each posted name up in SoundEvents and starts the first idle buffer
 * of that event, so a new shot need not cut off one still sounding. Init must run first, since
 * empty pools play nothing.
 */
#include "game/world/NSoundCasher.h"

#include <string>

#include "engine/audio/NAudio.h"
#include "engine/audio/NSound.h"
#include "engine/core/NCommandManager.h"
#include "game/world/GameBusNames.h"

const std::array<SoundEvent, CNSoundCasher::kEventCount> SoundEvents = {{
    {"laser", "player_laser.wav"},
    {"laser_exp", "player_laser_exp.wav"},
    {"enemy_laser_exp", "enemy_laser_exp.wav"},
    {"meteor_exp", "meteor_exp.wav"},
    {"laser2", "player_laser2.wav"},
    {"enemy_laser", "enemy_laser.wav"},
    {"enemy_rocket", "enemy_rocket.wav"},
    {"laser_exp2", "player_laser_exp2.wav"},
    {"grav_hit", "grav_hit.wav"},
    {"bonus", "bonus.wav"},
    {"coin", "coin.wav"},
    {"get_coin", "get_coin.wav"},
    {"enemy_exp", "enemy_exp.wav"},
    {"enemy_exp2", "enemy_exp2.wav"},
    {"enemy_exp3", "enemy_exp3.wav"},
    {"player_exp", "player_exp.wav"},
}};

HRESULT CNSoundCasher::Init() {
  for (int pass = 0; pass < kInstanceCount; ++pass) {
    for (int event = 0; event < kEventCount; ++event) {
      instances_[event].push_back(SoundSystem.LoadSound(SoundEvents[event].file, 0, true));
    }
  }
  return S_OK;
}

HRESULT CNSoundCasher::Update(float /*dt*/) {
  const std::vector<Command>* entries = CommandManager.Get(bus::kSoundChannel);
  if (entries == nullptr) return S_OK;
  // Marks the events already started in this call, so ten laser posts in one frame sound once.
  std::array<bool, kEventCount> played{};
  for (const Command& entry : *entries) {
    for (int event = 0; event < kEventCount; ++event) {
      if (played[event] || entry.command != SoundEvents[event].name) continue;
      for (CNSound* sound : instances_[event]) {
        if (sound == nullptr || sound->IsPlaying()) continue;
        sound->Play(0, 0);
        // Set only when an idle buffer was found; with every buffer busy the post is dropped, not
        // queued.
        played[event] = true;
        break;
      }
      break;
    }
  }
  return S_OK;
}

void CNSoundCasher::StopAll() {
  for (const std::vector<CNSound*>& sounds : instances_) {
    for (CNSound* sound : sounds) {
      if (sound == nullptr) continue;
      sound->Stop();
      sound->Rewind();
    }
  }
}
