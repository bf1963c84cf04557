#pragma once
// The screen manager: owns every menu screen, runs the start sequence (black picture, optional
// pictures, intro), switches screens behind the fade layer, relays the game's mode changes,
// opens and closes the pause menu, plays the outro and hands a new high score to its screen.
// Screens never switch themselves: they post "change_interface" or "return_interface".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/world/Game.h"
#include "game/world/GameBusNames.h"

class CNInterface;
class CNMainMenu;
class CNCredits;
class CNOptions;
class CNLoadGame;
class CNAuthors;
class CNUpgrade;
class CNDifficultyLevel;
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

  CNMainMenu* MainMenu() const { return mainMenu_.get(); }
  CNCredits* Credits() const { return credits_.get(); }
  CNOptions* Options() const { return options_.get(); }
  CNLoadGame* LoadGame() const { return loadGame_.get(); }
  CNUpgrade* Upgrade() const { return upgrade_.get(); }
  CNSure* Sure() const { return sure_.get(); }
  CNFade* Fade() const { return fade_.get(); }
  CNSplash* Splash() const { return splash_.get(); }
  CNLoading* Loading() const { return loading_.get(); }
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
  struct MenuScreen {
    const std::string& name;  // as screen changes name it
    CNInterface* screen;
  };
  // The menu screens in their update order.
  std::array<MenuScreen, 9> MenuScreens() const;
  template <class Screen>
  HRESULT Create(std::unique_ptr<Screen>& screen);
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
  void ApplyScreenSideEffects(const std::string& name, std::string& position);

  std::unique_ptr<CNMainMenu> mainMenu_;
  std::unique_ptr<CNCredits> credits_;
  std::unique_ptr<CNOptions> options_;
  std::unique_ptr<CNLoadGame> loadGame_;
  std::unique_ptr<CNAuthors> authors_;
  std::unique_ptr<CNUpgrade> upgrade_;
  std::unique_ptr<CNDifficultyLevel> difficultyLevel_;
  std::unique_ptr<CNSure> sure_;
  std::unique_ptr<CNFade> fade_;
  std::unique_ptr<CNSplash> splash_;
  std::unique_ptr<CNLoading> loading_;
  std::unique_ptr<CNVideo> video_;
  CNInterface* currentScreen_ = nullptr;
  bool soundMuted_ = false;  // SoundVolume is 0 for a mute of the front end, not by the player
  std::vector<std::string> positionPieces_;
};
