#pragma once
// The sound-event player: the world posts event names on "sound_casher" and this plays one of
// twenty prepared instances of the event's sound in the next frame, at most one per event and frame.
#include <array>
#include <vector>

#include "engine/core/NGameEntity.h"

class CNSound;

class CNSoundCasher : public CNGameEntity {
 public:
  static constexpr int kEventCount = 16;
  static constexpr int kInstanceCount = 20;

  CNSoundCasher() = default;
  ~CNSoundCasher() override = default;

  // Loads kInstanceCount separate buffers of every event's sound, pass by pass.
  [[nodiscard]] HRESULT Init() override;
  // Plays the events posted since the last frame; dt is not used.
  HRESULT Update(float dt) override;
  // Every instance stopped and back at its start.
  void StopAll();

  // The event's instances in loading order (the sounds belong to the sound cache).
  const std::vector<CNSound*>& Instances(int event) const { return instances_[event]; }

 private:
  std::array<std::vector<CNSound*>, kEventCount> instances_;
};

// The event names in the order a posted name is compared with them, and their sound files.
struct SoundEvent {
  const char* name;
  const char* file;
};
extern const std::array<SoundEvent, CNSoundCasher::kEventCount> SoundEvents;
