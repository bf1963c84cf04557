#include "game/frontend/NOptions.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/NAudio.h"
#include "engine/audio/NMusic.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/ui/NWindow.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"

namespace {
constexpr int kLights = 6;
constexpr float kLoudestSound = 0.4f;
// A sixth of the sound range, since 0.4 / 6 = 1 / 15, so both kinds of slider gain one light per
// step.
constexpr double kSoundStep = 1.0 / 15.0;
constexpr double kLevelStep = 1.0 / 6.0;

// n = 1 - trunc(-5.5 * value / range), computed in double as written; none for exactly 0.
int Lights(float value, double range) {
  // Zero needs its own case, as the formula would give 1.
  if (value == 0.0f) return 0;
  // Half the range gives -2.75, cut to -2, so 3 lights; the full range gives -5.5, cut to -5, so
  // 6.
  return 1 - static_cast<int>(std::trunc(-5.5 * static_cast<double>(value) / range));
}

// One step in double from the stored float, clamped on the side it moves toward.
void Step(float& value, double step, double highest) {
  double next = static_cast<double>(value) + step;
  // A value beyond the far end is not pulled in: a sound volume of 1.0 steps down to about 0.933,
  // not to 0.4.
  if (step < 0 && next < 0.0) next = 0.0;
  if (step > 0 && next > highest) next = highest;
  value = static_cast<float>(next);
}

void Toggle(std::int32_t& flag) { flag = flag != 0 ? 0 : 1; }
}  // namespace

int SoundLights(float volume) { return Lights(volume, static_cast<double>(kLoudestSound)); }

int LevelLights(float level) { return Lights(level, 1.0); }

HRESULT CNOptions::Init() {
  LoadLayout("options.int");
  SetState("normal");
  RefreshSoundSlider();
  RefreshMusicSlider();
  RefreshMouseSlider();
  RefreshPlayersToggle();
  RefreshControlToggle();
  return S_OK;
}

void CNOptions::SetActive(bool active) {
  CNInterface::SetActive(active);
  // The front end can mute the sound by changing its volume in Config, so this slider is redrawn
  // each time the screen is shown.
  if (active) RefreshSoundSlider();
}

// A count above six shows all six: the layout has no more lights.
void CNOptions::ShowLights(const char* prefix, int lit) {
  char name[16];
  for (int i = 1; i <= kLights; ++i) {
    std::snprintf(name, sizeof name, "%s%d", prefix, i);
    frontend::ShowWindow(*this, name, i <= lit);
  }
}

void CNOptions::RefreshSoundSlider() {
  ShowLights("ss", SoundLights(Config.SoundVolume));
  SoundSystem.ApplySoundVolume();
}

void CNOptions::RefreshMusicSlider() {
  ShowLights("m", LevelLights(Config.MusicVolume));
  MusicPlayer.SetVolume(Config.MusicVolume);  // the level is kept for the next track either way
}

void CNOptions::RefreshMouseSlider() { ShowLights("b", LevelLights(Config.Mouse)); }

// Shows one window of the pair and hides the other.
void CNOptions::RefreshPlayersToggle() {
  frontend::ShowWindow(*this, "invert_y2", Config.TwoPlayers != 0);
  frontend::ShowWindow(*this, "invert_y", Config.TwoPlayers == 0);
}

void CNOptions::RefreshControlToggle() {
  frontend::ShowWindow(*this, "control", Config.UseMouse != 0);
  frontend::ShowWindow(*this, "control2", Config.UseMouse == 0);
}

void CNOptions::ShowControlOptions(bool show) {
  for (const char* name : {"control", "control2", "invert_y", "invert_y2"}) frontend::ShowWindow(*this, name, show);
  frontend::ShowWindow(*this, "options3_1", show);
  frontend::ShowWindow(*this, "options3_2", !show);
  // Stops here when hiding, because the two refreshes would show one window of each pair again.
  // When showing, they hide the wrong one of each.
  if (!show) return;
  RefreshPlayersToggle();
  RefreshControlToggle();
}

HRESULT CNOptions::Update(float dt) {
  return frontend::UpdateAndReadWindows(*this, dt, "NOptions",
                                        [this](const std::string& command, const std::string& window) {
                                          if (command == bus::kMouseUp) OnRelease(window);
                                        });
}

void CNOptions::OnRelease(const std::string& window) {
  if (window == "menu") {
    CommandManager.Post(bus::kReturnInterfaceChannel, "", frontend::PositionText(*this), 0);
  } else if (window == "invert_y" || window == "invert_y2") {
    Toggle(Config.TwoPlayers);
    RefreshPlayersToggle();
  } else if (window == "control" || window == "control2") {
    Toggle(Config.UseMouse);
    RefreshControlToggle();
  } else if (window == "min_sound" || window == "max_sound") {
    Step(Config.SoundVolume, window == "min_sound" ? -kSoundStep : kSoundStep, kLoudestSound);
    RefreshSoundSlider();
  } else if (window == "min_music" || window == "max_music") {
    Step(Config.MusicVolume, window == "min_music" ? -kLevelStep : kLevelStep, 1.0);
    RefreshMusicSlider();
  } else if (window == "min_blur" || window == "max_blur") {
    Step(Config.Mouse, window == "min_blur" ? -kLevelStep : kLevelStep, 1.0);
    RefreshMouseSlider();
  }
}
