/*
 * Sets up the front end and switches between its screens. Init builds one screen per row of
 * kScreenRows, in row order, so the same index finds both a row and its screen. ShowMenu decides
 * which screen suits the current state and hands its name to ChangeInterface, which runs the row's
 * opening step, hides everything and activates the target. The opening steps share the sound
 * state: SavedSoundVolume holds the player's value while Config.SoundVolume is muted to 0.
 */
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
#include "game/frontend/NAuthors.h"
#include "game/frontend/NLoading.h"
#include "game/frontend/NSplash.h"
#include "game/frontend/NSure.h"
#include "game/frontend/NUpgrade.h"
#include "game/frontend/NVideo.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

namespace {
constexpr const char* kMenuMusic = "plinvara.mp3";

// The shop's buttons stay audible while the other sound effects are muted.
constexpr const char* kShopButtons[] = {"buy1", "buy2", "buy3", "menu", "control", "control2"};

CNGameInterface* RunningFrontEnd = nullptr;

// Gives every screen class a factory with the one signature that ScreenRow::make can point to.
template <class Screen>
std::unique_ptr<CNInterface> Make() {
  return std::make_unique<Screen>();
}
}  // namespace

// The menus start on the first row's screen.
const CNGameInterface::ScreenRow CNGameInterface::kScreenRows[] = {
    // name                   screen                   return  volume  the rest
    {bus::kMainMenuScreen,    Make<CNMainMenu>,        true,   false,  &CNGameInterface::OpenMainMenu},
    {bus::kCreditsScreen,     Make<CNCredits>,         true,   true,   nullptr},
    {bus::kOptionsScreen,     Make<CNOptions>,         false,  true,   &CNGameInterface::OpenOptions},
    {bus::kLoadGameScreen,    Make<CNLoadGame>,        false,  true,   nullptr},
    {bus::kAuthorsScreen,     Make<CNAuthors>,         false,  true,   nullptr},
    {bus::kSelectLevelScreen, Make<CNDifficultyLevel>, false,  true,   nullptr},
    {bus::kSureScreen,        Make<CNSure>,            true,   true,   nullptr},
    {bus::kLoadingScreen,     Make<CNLoading>,         false,  false,  &CNGameInterface::OpenLoading},
    {bus::kUpgradeScreen,     Make<CNUpgrade>,         false,  false,  &CNGameInterface::OpenUpgrade},
};

CNGameInterface::CNGameInterface() { RunningFrontEnd = this; }

CNGameInterface::~CNGameInterface() {
  // Only the registered manager clears the pointer, so destroying an older one after a newer was
  // made leaves the newer registered.
  if (RunningFrontEnd == this) RunningFrontEnd = nullptr;
}

CNGameInterface* CNGameInterface::Running() { return RunningFrontEnd; }

void CNGameInterface::LeaveOpeningSequence() {
  FrontEndState = kMenus;
  SequenceTimer = -100.0f;
  HideAllScreens();
}

CNMainMenu* CNGameInterface::MainMenu() const { return MenuScreen<CNMainMenu>(); }
CNCredits* CNGameInterface::Credits() const { return MenuScreen<CNCredits>(); }
CNOptions* CNGameInterface::Options() const { return MenuScreen<CNOptions>(); }
CNSure* CNGameInterface::Sure() const { return MenuScreen<CNSure>(); }
CNLoading* CNGameInterface::Loading() const { return MenuScreen<CNLoading>(); }

HRESULT CNGameInterface::Create(CNInterface& screen) {
  const HRESULT hr = screen.Init();
  if (FAILED(hr)) (void)ReportError(hr, "NGameInterface");
  return hr;
}

HRESULT CNGameInterface::CreateMenuScreens() {
  for (const ScreenRow& row : kScreenRows) {
    menuScreens_.push_back(row.make());
    if (const HRESULT hr = Create(*menuScreens_.back()); FAILED(hr)) return hr;
  }
  return S_OK;
}

// The first failure ends the set-up with its result. The menu screens come first because ShowMenu
// at the end needs Sure and Credits to exist. FrontEndState is still kShowingBlack at that point,
// so the call starts no music.
HRESULT CNGameInterface::Init() {
  HRESULT hr = CreateMenuScreens();
  if (FAILED(hr)) return hr;
  currentScreen_ = menuScreens_.front().get();
  currentScreen_->SetActive(true);
  video_ = std::make_unique<CNVideo>();
  if (FAILED(hr = Create(*video_))) return hr;
  fade_ = std::make_unique<CNFade>();
  if (FAILED(hr = Create(*fade_))) return hr;
  fade_->SetActive(true);
  fade_->FadeOut();
  splash_ = std::make_unique<CNSplash>();
  if (FAILED(hr = Create(*splash_))) return hr;
  splash_->SetActive(true);
  SetSplashPicture("black.tga");
  SequenceTimer = 1.0f;
  Config.MotionBlur = 0.0f;
  ShowMenu(false);
  return S_OK;
}

void CNGameInterface::SetSavedSoundVolume(float volume) {
  SavedSoundVolume = volume;
  // A live volume of 0 counts as muted, so PlayerSoundVolume then answers with the value stored
  // here; with any other volume it answers with the live one.
  soundMuted_ = Config.SoundVolume == 0.0f;
}

float CNGameInterface::PlayerSoundVolume() const { return soundMuted_ ? SavedSoundVolume : Config.SoundVolume; }

void CNGameInterface::MuteSounds() {
  // Saved on the first mute only. With a volume of 0.8, a second call would otherwise store the 0
  // set by the first, and RestoreSounds would bring back silence.
  if (!soundMuted_) SavedSoundVolume = Config.SoundVolume;
  Config.SoundVolume = 0.0f;
  soundMuted_ = true;
  SoundSystem.ApplySoundVolume();
}

// Writes SavedSoundVolume back whether or not a mute is on, so that value must be current before
// the call. Rows with keepsVolume, and leaving the options screen by a return, store it for this
// reason.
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
  // OnUncovered switches the layer off, and an inactive CNFade neither advances nor reports.
  // Without this line the screen change would wait for a report that never comes.
  fade_->SetActive(true);
  fade_->FadeIn();
}

void CNGameInterface::LockCurrentScreen() {
  // The end of the outro sets currentScreen_ to null, and it stays so until ChangeInterface finds
  // a target.
  if (currentScreen_ != nullptr) currentScreen_->SetInputLocked(true);
}

void CNGameInterface::HideAllScreens() {
  for (const std::unique_ptr<CNInterface>& screen : menuScreens_) screen->SetActive(false);
}

void CNGameInterface::OpenMainMenu(std::string& /*position*/) {
  Config.MotionBlur = 0.0f;
  RestoreSounds();
}

void CNGameInterface::OpenOptions(std::string& /*position*/) { Options()->ShowControlOptions(true); }

void CNGameInterface::OpenUpgrade(std::string& /*position*/) {
  ShowMenuOnInGame = GameRunning = MenusHidden = false;
  // Comes before the button loop, because it stores the player's volume that the loop then gives
  // to the buttons' own sounds.
  MuteSounds();
  CNUpgrade* shop = MenuScreen<CNUpgrade>();
  for (const char* button : kShopButtons) {
    CNWindow* window = shop->FindWindowAs<CNWindow>(button);
    if (window == nullptr) continue;
    for (const char* sound : {"click", "over"}) {
      const auto found = window->NamedSounds.find(sound);
      if (found != window->NamedSounds.end() && found->second != nullptr) found->second->SetVolume(SavedSoundVolume);
    }
  }
}

void CNGameInterface::OpenLoading(std::string& position) {
  Credits()->SaveRecords();
  MuteSounds();
  // Replaces the caller's position, so ChangeInterface puts the mouse at x 200 and y 256 on the
  // loading screen.
  position = "200,256";
  char key[32];
  // The text keys count from 1: CurrentLevel 0 looks up "clevel1".
  std::snprintf(key, sizeof key, "clevel%d", CurrentLevel + 1);
  frontend::SetWindowText(*Loading(), "text", StringTable[key]);
  ShowMenuOnInGame = GameRunning = MenusHidden = false;
  // Only a request: OnUncovered starts the level once the fade has fully revealed the loading
  // screen.
  StartLevelAfterFade = true;
}

void CNGameInterface::ChangeInterface(const std::string& name, const std::string& position) {
  std::string where = position;
  CNInterface* target = nullptr;
  for (std::size_t i = 0; i < std::size(kScreenRows); ++i) {
    const ScreenRow& row = kScreenRows[i];
    if (name != row.name) continue;
    // What opening the screen does comes before the switch.
    if (row.setsReturnScreen) ReturnScreenName = name;
    // Rows without this flag must not store here. The volume may already be muted to 0, and the
    // main menu, whose opening step restores the saved value, would then stay silent.
    if (row.keepsVolume) SavedSoundVolume = Config.SoundVolume;
    if (row.open != nullptr) (this->*row.open)(where);
    target = menuScreens_[i].get();
  }
  HideAllScreens();
  // A name that is in no row leaves all screens hidden and currentScreen_ unchanged. A level start
  // depends on this, as it arrives here with a cleared PendingScreenName.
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

// Ends in one of four ways: nothing shown when hide is set, the kSureScreen row while a game runs,
// the credits screen for a new high score, or else the main menu.
void CNGameInterface::ShowMenu(bool hide) {
  MenusHidden = hide;
  HideAllScreens();
  if (hide) return;
  if (GameRunning) {
    ChangeInterface(bus::kSureScreen, "0,0");
    return;
  }
  const std::string position = frontend::PositionText(*Sure());
  if (FrontEndState != kShowingSplash1 && FrontEndState != kShowingBlack) {
    // The player reports a track it cannot play; the menus go on without music.
    MusicPlayer.PlayTrack(kMenuMusic, true);
    MusicPlayer.Play();
  }
  // The comparison is strict: a score of 500 against a lowest entry of 500 goes to the main menu.
  // With an empty table any score above 0 gets in.
  if (Score > Credits()->GetLastScore()) {
    ChangeInterface(bus::kCreditsScreen, position);
    Credits()->AddRecord("", Score);
    // Spends the score, so the next ShowMenu does not enter the same run a second time.
    Score = 0;
  } else {
    ChangeInterface(bus::kMainMenuScreen, position);
  }
}
