#include "game/frontend/NGameInterface.h"

#include <cstdio>
#include <cstdlib>

#include "engine/audio/NAudio.h"
#include "engine/audio/NMusic.h"
#include "engine/audio/NSound.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/StringTable.h"
#include "engine/core/Trace.h"
#include "engine/ui/NWindow.h"
#include "game/frontend/NCredits.h"
#include "game/frontend/NDifficultyLevel.h"
#include "game/frontend/NFade.h"
#include "game/frontend/NLoadGame.h"
#include "game/frontend/NMainMenu.h"
#include "game/frontend/NOptions.h"
#include "game/frontend/NStartScreens.h"
#include "game/frontend/NSure.h"
#include "game/frontend/NUpgrade.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

namespace {
constexpr const char* kMenuMusic = "plinvara.mp3";

// The shop's buttons stay audible while the other sound effects are muted.
constexpr const char* kShopButtons[] = {"buy1", "buy2", "buy3", "menu", "control", "control2"};

CNGameInterface* RunningFrontEnd = nullptr;
}  // namespace

CNGameInterface::CNGameInterface() { RunningFrontEnd = this; }

CNGameInterface::~CNGameInterface() {
  if (RunningFrontEnd == this) RunningFrontEnd = nullptr;
}

CNGameInterface* CNGameInterface::Running() { return RunningFrontEnd; }

void CNGameInterface::LeaveOpeningSequence() {
  FrontEndState = kMenus;
  SequenceTimer = -100.0f;
  HideAllScreens();
}

template <class Screen>
HRESULT CNGameInterface::Create(std::unique_ptr<Screen>& screen) {
  screen = std::make_unique<Screen>();
  const HRESULT hr = screen->Init();
  if (FAILED(hr)) (void)ReportError(hr, "NGameInterface");
  return hr;
}

HRESULT CNGameInterface::Init() {
  HRESULT hr = Create(mainMenu_);
  if (FAILED(hr)) return hr;
  mainMenu_->SetActive(true);
  currentScreen_ = mainMenu_.get();
  if (FAILED(hr = Create(credits_)) || FAILED(hr = Create(options_)) || FAILED(hr = Create(loadGame_)) ||
      FAILED(hr = Create(authors_)) || FAILED(hr = Create(loading_)) || FAILED(hr = Create(video_)) ||
      FAILED(hr = Create(difficultyLevel_)) || FAILED(hr = Create(upgrade_)) || FAILED(hr = Create(sure_)) ||
      FAILED(hr = Create(fade_))) {
    return hr;
  }
  fade_->SetActive(true);
  fade_->FadeOut();
  if (FAILED(hr = Create(splash_))) return hr;
  splash_->SetActive(true);
  SetSplashPicture("black.tga");
  SequenceTimer = 1.0f;
  Config.MotionBlur = 0.0f;
  ShowMenu(false);
  return S_OK;
}

void CNGameInterface::SetSavedSoundVolume(float volume) {
  SavedSoundVolume = volume;
  soundMuted_ = Config.SoundVolume == 0.0f;
}

float CNGameInterface::PlayerSoundVolume() const { return soundMuted_ ? SavedSoundVolume : Config.SoundVolume; }

void CNGameInterface::MuteSounds() {
  if (!soundMuted_) SavedSoundVolume = Config.SoundVolume;
  Config.SoundVolume = 0.0f;
  soundMuted_ = true;
  SoundSystem.ApplySoundVolume();
}

void CNGameInterface::RestoreSounds() {
  Config.SoundVolume = SavedSoundVolume;
  soundMuted_ = false;
  SoundSystem.ApplySoundVolume();
}

void CNGameInterface::SetSplashPicture(const char* texture) {
  if (CNWindow* picture = splash_->FindWindowAs<CNWindow>("splash")) picture->SetTexture(texture, 0);
}

void CNGameInterface::SetVideoCaption(const std::string& text) { frontend::SetWindowText(*video_, "text", text); }

void CNGameInterface::CoverScreen() {
  fade_->SetActive(true);
  fade_->FadeIn();
}

void CNGameInterface::LockCurrentScreen() {
  if (currentScreen_ != nullptr) currentScreen_->SetInputLocked(true);
}

std::array<CNGameInterface::MenuScreen, 9> CNGameInterface::MenuScreens() const {
  return {{{bus::kMainMenuScreen, mainMenu_.get()},
           {bus::kCreditsScreen, credits_.get()},
           {bus::kOptionsScreen, options_.get()},
           {bus::kLoadGameScreen, loadGame_.get()},
           {bus::kAuthorsScreen, authors_.get()},
           {bus::kSelectLevelScreen, difficultyLevel_.get()},
           {bus::kSureScreen, sure_.get()},
           {bus::kLoadingScreen, loading_.get()},
           {bus::kUpgradeScreen, upgrade_.get()}}};
}

void CNGameInterface::HideAllScreens() {
  for (const MenuScreen& menu : MenuScreens()) menu.screen->SetActive(false);
}

// The side effects of the screen's name, before the switch; the position may be replaced.
void CNGameInterface::ApplyScreenSideEffects(const std::string& name, std::string& position) {
  if (name == bus::kMainMenuScreen) {
    Config.MotionBlur = 0.0f;
    RestoreSounds();
    ReturnScreenName = name;
  } else if (name == bus::kCreditsScreen) {
    ReturnScreenName = name;
    SavedSoundVolume = Config.SoundVolume;
  } else if (name == bus::kOptionsScreen) {
    SavedSoundVolume = Config.SoundVolume;
    options_->ShowControlOptions(true);
  } else if (name == bus::kUpgradeScreen) {
    ShowMenuOnInGame = GameRunning = MenusHidden = false;
    MuteSounds();
    for (const char* button : kShopButtons) {
      CNWindow* window = upgrade_->FindWindowAs<CNWindow>(button);
      if (window == nullptr) continue;
      for (const char* sound : {"click", "over"}) {
        const auto found = window->NamedSounds.find(sound);
        if (found != window->NamedSounds.end() && found->second != nullptr) (void)found->second->SetVolume(SavedSoundVolume);
      }
    }
  } else if (name == bus::kLoadGameScreen || name == bus::kAuthorsScreen || name == bus::kSelectLevelScreen) {
    SavedSoundVolume = Config.SoundVolume;
  } else if (name == bus::kLoadingScreen) {
    credits_->SaveRecords();
    MuteSounds();
    position = "200,256";
    char key[32];
    std::snprintf(key, sizeof key, "clevel%d", CurrentLevel + 1);
    frontend::SetWindowText(*loading_, "text", StringTable[key]);
    ShowMenuOnInGame = GameRunning = MenusHidden = false;
    StartLevelAfterFade = true;
  } else if (name == bus::kSureScreen) {
    SavedSoundVolume = Config.SoundVolume;
    ReturnScreenName = name;
  }
}

void CNGameInterface::ChangeInterface(const std::string& name, const std::string& position) {
  std::string where = position;
  ApplyScreenSideEffects(name, where);
  CNInterface* target = nullptr;
  for (const MenuScreen& menu : MenuScreens()) {
    if (name == menu.name) target = menu.screen;
  }
  HideAllScreens();
  if (target == nullptr) return;
  currentScreen_ = target;
  target->SetActive(true);
  // A position of fewer than two values puts the missing ones at 0.
  positionPieces_.clear();
  SplitParameters(where, positionPieces_);
  const int x = positionPieces_.size() > 0 ? std::atoi(positionPieces_[0].c_str()) : 0;
  const int y = positionPieces_.size() > 1 ? std::atoi(positionPieces_[1].c_str()) : 0;
  target->SetMousePosition(x, y);
}

void CNGameInterface::ShowMenu(bool hide) {
  MenusHidden = hide;
  HideAllScreens();
  if (hide) return;
  if (GameRunning) {
    ChangeInterface(bus::kSureScreen, "0,0");
    return;
  }
  const std::string position = frontend::PositionText(*sure_);
  if (FrontEndState != kShowingSplash1 && FrontEndState != kShowingBlack) {
    // The player reports a track it cannot play; the menus go on without music.
    (void)MusicPlayer.PlayTrack(kMenuMusic, true);
    MusicPlayer.Play();
  }
  if (Score > credits_->GetLastScore()) {
    ChangeInterface(bus::kCreditsScreen, position);
    credits_->AddRecord("", Score);
    Score = 0;
  } else {
    ChangeInterface(bus::kMainMenuScreen, position);
  }
}
