#pragma once
// The screen manager: owns every menu screen, runs the start sequence (black picture, optional
// pictures, intro), switches screens behind the fade layer, relays the game's mode changes,
// opens and closes the pause menu, plays the outro and hands a new high score to its screen.
// Screens never switch themselves: they post "change_interface" or "return_interface". The menu
// screens are the rows of one table (NGameInterface.cpp): a new screen is its files and a row.
#include <memory>
#include <string>
#include <vector>

#include "game/world/Game.h"
#include "game/world/GameBusNames.h"

class CNInterface;
class CNMainMenu;
class CNCredits;
class CNOptions;
class CNSure;
class CNFade;
class CNSplash;
class CNLoading;
class CNVideo;

// The sequence states.
enum FrontEndStateValue : int {
  kShowingSplash2 = 1,
  kShowingSplash1 = 2,
  kShowingBlack = 3,
  kIntro = 4,
  kPicturesDone = 5,
  kVideoEnded = 6,
  kMenus = 7,
  kOutro = 8,
};

class CNGameInterface : public CNScreenManager {
 public:
  CNGameInterface();
  ~CNGameInterface() override;

  HRESULT Init() override;
  // Always 0; the screens' own results are reported by them and not passed on.
  HRESULT Update(float dt) override;
  void ChangeInterface(const std::string& name, const std::string& position);
  void ShowMenu(bool hide);
  void HideAllScreens();
  // Where the front end stands once a loading screen has been revealed: past the opening
  // sequence, in the menus' state, with no screen shown. For tools that start a level at once.
  void LeaveOpeningSequence();
  // The front end of the running program, for such tools; null while none exists.
  static CNGameInterface* Running();

  void SetSavedSoundVolume(float volume) override;
  float PlayerSoundVolume() const override;

  // The menu screens; null before Init has made them.
  CNMainMenu* MainMenu() const;
  CNCredits* Credits() const;
  CNOptions* Options() const;
  CNSure* Sure() const;
  CNLoading* Loading() const;
  CNFade* Fade() const { return fade_.get(); }
  CNSplash* Splash() const { return splash_.get(); }
  CNVideo* Video() const { return video_.get(); }
  CNInterface* CurrentScreen() const { return currentScreen_; }

  std::string ReturnScreenName = bus::kMainMenuScreen;
  bool MenusHidden = false;
  bool GameRunning = false;
  std::string PendingScreenName;
  std::string PendingPosition;
  bool EndGamePending = false;
  bool ExitPending = false;
  bool LevelStartPending = false;
  int FrontEndState = kShowingBlack;
  float SequenceTimer = -100.0f;
  bool ShowMenuOnInGame = false;
  bool OutroPending = false;
  float SavedSoundVolume = 0.0f;
  float CaptionClock = 0.0f;
  int CaptionIndex = 0;
  bool StartLevelAfterFade = false;

 private:
  // A menu screen: what a change to it does besides showing it.
  struct ScreenRow {
    const std::string& name;  // as screen changes name it
    std::unique_ptr<CNInterface> (*make)();
    bool setsReturnScreen;  // "return_interface" comes back to it
    bool keepsVolume;       // the player's sound volume is kept to come back to
    void (CNGameInterface::*open)(std::string& position);  // the rest, or null; may replace the position
  };
  // The menu screens in their update order.
  static const ScreenRow kScreenRows[];

  // The menu screen of that class, or null.
  template <class Screen>
  Screen* MenuScreen() const;
  // Inits the screen; a failure is reported here.
  [[nodiscard]] HRESULT Create(CNInterface& screen);
  [[nodiscard]] HRESULT CreateMenuScreens();
  void OpenMainMenu(std::string& position);
  void OpenOptions(std::string& position);
  void OpenUpgrade(std::string& position);
  void OpenLoading(std::string& position);
  bool SkipRequested() const;
  void StepSequence(float dt, bool skip);
  void StepPictures(float dt, bool skip);
  void StepVideo(float dt, bool skip);
  void ShowCaptions();
  void EndVideo();
  void UpdateMenuScreens(float dt);
  void ReadFadeReports();
  void OnCovered();
  void OnCoveredInMenus();
  void OnUncovered();
  void StartOutro();
  void ReadPauseKey();
  void ReadGameModes();
  void ReadChangeInterface();
  void ReadReturnInterface();
  void CoverScreen();
  void LockCurrentScreen();
  void SetSplashPicture(const char* texture);
  void SetVideoCaption(const std::string& text);
  void MuteSounds();
  void RestoreSounds();

  std::vector<std::unique_ptr<CNInterface>> menuScreens_;  // by row
  std::unique_ptr<CNFade> fade_;
  std::unique_ptr<CNSplash> splash_;
  std::unique_ptr<CNVideo> video_;
  CNInterface* currentScreen_ = nullptr;
  bool soundMuted_ = false;  // SoundVolume is 0 for a mute of the front end, not by the player
  std::vector<std::string> positionPieces_;
};

template <class Screen>
Screen* CNGameInterface::MenuScreen() const {
  for (const std::unique_ptr<CNInterface>& screen : menuScreens_) {
    if (auto* found = dynamic_cast<Screen*>(screen.get())) return found;
  }
  return nullptr;
}
