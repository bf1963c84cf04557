// The screen manager's frame, in its fixed order: skip detection, the sequence state's step, the
// fade layer, its reports, the pause key, the game's mode changes, then the first screen change
// and the first return of the frame.
#include <algorithm>

#include "engine/audio/NAudio.h"
#include "engine/audio/NMusic.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/NCommandManager.h"
#include "engine/core/StringTable.h"
#include "game/frontend/NCredits.h"
#include "game/frontend/NDifficultyLevel.h"
#include "game/frontend/NFade.h"
#include "game/frontend/NGameInterface.h"
#include "game/frontend/NLoadGame.h"
#include "game/frontend/NMainMenu.h"
#include "game/frontend/NOptions.h"
#include "game/frontend/NSure.h"
#include "game/frontend/NSplash.h"
#include "game/frontend/NVideo.h"
#include "game/frontend/ScreenTools.h"
#include "game/world/GameBusNames.h"
#include "game/world/WorldState.h"

namespace {
// These two paths serve the existence test only. OnCovered names the pictures again with its own
// "..\\..\\" prefix, so a renamed file has to be changed in both places.
constexpr const char* kSplash2 = "fsdata\\splash2.jpg";
constexpr const char* kSplash1 = "fsdata\\splash1.jpg";
constexpr float kPictureSeconds = 4.0f;
// A skip counts only while SequenceTimer is at most this value, that is, in the first second of a
// picture.
constexpr float kSkipWindow = 1.0f;
constexpr float kVideoWithoutPlayer = 10.0f;

struct Caption {
  const char* key;
  float after;  // seconds of CaptionClock that must have passed
};

// The times must rise from entry to entry, because ShowCaptions looks only at the next caption and
// a late one would hold back those after it.
constexpr Caption kIntroCaptions[] = {{"intro1", 3},  {"intro2", 8},  {"intro3", 12}, {"intro4", 18}, {"intro5", 24},
                                      {"intro6", 30}, {"intro7", 40}, {"intro8", 48}, {"intro9", 52}};
constexpr Caption kOutroCaptions[] = {{"outro1", 1},  {"outro2", 4},  {"outro3", 8},  {"outro4", 16}, {"outro5", 24},
                                      {"outro6", 36}, {"outro7", 40}, {"outro8", 46}, {"outro9", 48}};


bool HasEntries(const std::string& channel) {
  const std::vector<Command>* entries = frontend::Entries(channel);
  return entries != nullptr && !entries->empty();
}

void PlayMusic(const char* track, bool loop) {
  // The player reports a track it cannot play; the screens go on without music.
  MusicPlayer.PlayTrack(track, loop);
  MusicPlayer.Play();
}

// ReadGameModes takes the pair as one step: the first entry clears GameRunning and asks for the
// menu, the second clears MenusHidden, so the menu is shown rather than hidden.
void PostGameOff() {
  CommandManager.Post(bus::kGameModeChannel, bus::kGameOn, "0", 0);
  CommandManager.Post(bus::kGameModeChannel, bus::kInGame, "0", 0);
}

// Both results point into the channel's own list, so callers copy the texts before they post or
// change anything. The parameter pointer is left untouched when null is returned.
const std::string* FirstEntry(const std::string& channel, const std::string** parameter) {
  const std::vector<Command>* entries = frontend::Entries(channel);
  if (entries == nullptr || entries->empty()) return nullptr;
  *parameter = &entries->front().parameter;
  return &entries->front().command;
}
}  // namespace

HRESULT CNGameInterface::Update(float dt) {
  // Input during a fade is no skip, otherwise one press could cut short both the picture being
  // covered and the one after it.
  const bool skip = !fade_->FadingIn && !fade_->FadingOut && SkipRequested();
  StepSequence(dt, skip);
  fade_->Update(dt);
  ReadFadeReports();
  ReadPauseKey();
  ReadGameModes();
  ReadChangeInterface();
  ReadReturnInterface();
  return S_OK;
}

bool CNGameInterface::SkipRequested() const {
  if (HasEntries(bus::kInterfaceChannel) || HasEntries(bus::kKeyboardChannel)) return true;
  const std::vector<Command>* mouse = frontend::Entries(bus::kMouseChannel);
  if (mouse == nullptr) return false;
  // Of the mouse entries only a button release counts, so moving the pointer does not skip
  // anything.
  return std::any_of(mouse->begin(), mouse->end(), [](const Command& c) { return c.command == bus::kButtonUp; });
}

void CNGameInterface::StepSequence(float dt, bool skip) {
  switch (FrontEndState) {
    case kShowingSplash2:
    case kShowingSplash1:
    case kShowingBlack:
    case kPicturesDone:
      StepPictures(dt, skip);
      break;
    // EndVideo has already started the cover, so this state only keeps the video layer updated
    // until OnCovered moves on to the menus.
    case kVideoEnded:
      video_->Update(dt);
      SequenceTimer += dt;
      break;
    case kIntro:
    case kOutro:
      StepVideo(dt, skip);
      break;
    case kMenus:
      UpdateMenuScreens(dt);
      break;
    default:
      break;
  }
}

void CNGameInterface::StepPictures(float dt, bool skip) {
  splash_->Update(dt);
  SequenceTimer += dt;
  // The last cover is already under way; OnCovered starts the intro from here.
  if (FrontEndState == kPicturesDone) return;
  // After a reveal at 0, a picture ends by itself past 4 seconds or by a skip within the first
  // second. A skip at 2.5 is ignored.
  if (!(SequenceTimer > kPictureSeconds || (SequenceTimer <= kSkipWindow && skip))) return;
  // From black the order is splash2, splash1, done, and a file that does not exist is stepped
  // over: without splash2 black goes straight to splash1, and with neither it goes to the intro.
  if (FrontEndState == kShowingBlack && frontend::FileExists(kSplash2)) {
    FrontEndState = kShowingSplash2;
  } else if (FrontEndState != kShowingSplash1 && frontend::FileExists(kSplash1)) {
    FrontEndState = kShowingSplash1;
  } else {
    FrontEndState = kPicturesDone;
  }
  CoverScreen();
  // Far below the 4-second limit, so the timer cannot trigger another step while the fade runs.
  // OnUncovered sets the real start value once the next picture is visible.
  SequenceTimer = -100.0f;
}

void CNGameInterface::StepVideo(float dt, bool skip) {
  video_->Update(dt);
  SequenceTimer += dt;
  CaptionClock += dt;
  ShowCaptions();
  // Lifts the large negative values left by the pictures and by OnUncovered to 0, so the wait for
  // a video that does not play counts from the reveal.
  SequenceTimer = std::max(SequenceTimer, 0.0f);
  // A video that is playing is not cut off at ten seconds; the limit applies only when the player
  // is not running.
  if (skip || (SequenceTimer > kVideoWithoutPlayer && !video_->IsPlaying())) EndVideo();
}

// At most one caption a frame, none skipped, even when the clock jumps past several.
void CNGameInterface::ShowCaptions() {
  // The two tables need the same length: only then does the conditional give an array whose size
  // std::size can take.
  const auto& captions = FrontEndState == kIntro ? kIntroCaptions : kOutroCaptions;
  if (CaptionIndex < 0 || CaptionIndex >= static_cast<int>(std::size(captions))) return;
  const Caption& next = captions[CaptionIndex];
  // With the clock at 9 and the index at 0, this frame shows the first intro caption (after 3),
  // the next frame the second (after 8), and the third waits until the clock passes 12.
  if (!(CaptionClock > next.after)) return;
  ++CaptionIndex;
  SetVideoCaption(StringTable[next.key]);
}

void CNGameInterface::EndVideo() {
  // Read before the state is overwritten, as both parts below depend on which video ended.
  const bool outro = FrontEndState == kOutro;
  FrontEndState = kVideoEnded;
  PlayMusic("plinvara.mp3", true);
  if (outro) {
    ShowMenuOnInGame = false;
    MenuScreen<CNLoadGame>()->RefreshSaveSlots();
    PostGameOff();
    // Muted since the outro began; the high-score screen stores the volume it finds.
    RestoreSounds();
  }
  CoverScreen();
  video_->Stop();
  if (outro) {
    // No screen is carried over from the game. The posts of PostGameOff lead ReadGameModes to
    // ShowMenu, which chooses between the credits screen and the main menu.
    currentScreen_ = nullptr;
    PendingScreenName.clear();
  }
}

void CNGameInterface::UpdateMenuScreens(float dt) {
  if (!GameRunning) {
    for (const std::unique_ptr<CNInterface>& screen : menuScreens_) screen->Update(dt);  // each reports its own failure
  } else if (!MenusHidden) {
    Sure()->Update(dt);
    Options()->Update(dt);
  }
}

void CNGameInterface::ReadFadeReports() {
  const std::vector<Command>* entries = frontend::Entries(bus::kGameInterfaceChannel);
  if (entries == nullptr) return;
  // Handlers post to other channels only; the walk sees a stable list.
  for (const Command& entry : *entries) {
    if (entry.command == bus::kFadeIn) {
      OnCovered();
    } else if (entry.command == bus::kFadeOut) {
      OnUncovered();
    }
  }
}

// Runs when the fade layer is opaque, so whatever is swapped here is not seen. The handled states
// start the fade-out themselves, except that kMenus leaves it to OnCoveredInMenus.
void CNGameInterface::OnCovered() {
  switch (FrontEndState) {
    case kShowingSplash2:
      SetSplashPicture("..\\..\\fsdata\\splash2.jpg");
      fade_->FadeOut();
      break;
    case kShowingSplash1:
      SetSplashPicture("..\\..\\fsdata\\splash1.jpg");
      fade_->FadeOut();
      break;
    case kShowingBlack:
      SetSplashPicture("black.tga");
      fade_->FadeOut();
      break;
    case kPicturesDone:
      video_->SetActive(true);
      // An intro that cannot play ends ten seconds on (StepVideo).
      (void)video_->Play("intro.avi", false, true);
      CaptionClock = 0.0f;
      CaptionIndex = 0;
      SetVideoCaption("");
      FrontEndState = kIntro;
      fade_->FadeOut();
      SoundSystem.ApplySoundVolume();
      PlayMusic("epicwin.mp3", false);
      Config.MotionBlur = 0.0f;
      break;
    case kVideoEnded:
      FrontEndState = kMenus;
      fade_->FadeOut();
      SoundSystem.ApplySoundVolume();
      break;
    case kMenus:
      OnCoveredInMenus();
      break;
    default:
      break;
  }
}

void CNGameInterface::OnCoveredInMenus() {
  if (EndGamePending) {
    EndGamePending = false;
    PostGameOff();
    fade_->FadeOut();
  }
  // The flag stays set here, because OnUncovered needs it to finish the level start.
  if (LevelStartPending) {
    GameRunning = true;
    ShowMenu(MenusHidden);
  }
  // The outro goes before an exit. The exit branch starts no fade-out, so the screen stays covered
  // while the program closes.
  if (OutroPending) {
    StartOutro();
  } else if (ExitPending) {
    CommandManager.Post(bus::kExitChannel, "", "", 0);
  } else {
    fade_->FadeOut();
    // For a level start the pending name was cleared by OnUncovered, so this matches no row and
    // simply hides every screen, leaving the game in view.
    ChangeInterface(PendingScreenName, PendingPosition);
    if (PendingScreenName == bus::kUpgradeScreen) WorldPaused = 1;
  }
}

void CNGameInterface::StartOutro() {
  // The timer still holds the seconds since the intro; left so, an outro that does not play
  // would end in the first frame of its fade-out.
  SequenceTimer = 0.0f;
  CaptionClock = 0.0f;
  OutroPending = false;
  CaptionIndex = 0;
  SetVideoCaption("");
  FrontEndState = kOutro;
  fade_->FadeOut();
  ShowMenuOnInGame = false;
  video_->SetActive(true);
  (void)video_->Play("outro.avi", false, true);  // as the intro
  // The mute lasts for the whole outro; EndVideo lifts it with RestoreSounds.
  MuteSounds();
  PlayMusic("epicwin.mp3", false);
  Config.MotionBlur = 0.0f;
}

void CNGameInterface::OnUncovered() {
  // The transparent layer is switched off until CoverScreen needs it again.
  fade_->SetActive(false);
  if (FrontEndState == kShowingSplash2 || FrontEndState == kShowingSplash1) {
    SequenceTimer = 0.0f;
  } else if (FrontEndState == kIntro || FrontEndState == kOutro) {
    // StepVideo raises this to 0 in its next step, which restarts the ten-second wait now that the
    // video can be seen.
    SequenceTimer = -300.0f;
  } else if (FrontEndState == kShowingBlack) {
    // Starting at 1 leaves about three seconds of black before the 4-second limit. The first step
    // already takes the timer past the skip window, so black cannot be skipped.
    SequenceTimer = 1.0f;
  }
  if (LevelStartPending) {
    LevelStartPending = false;
    ShowMenuOnInGame = true;
  }
  if (StartLevelAfterFade) {
    // The loading screen is fully visible by now, so the level start is posted only after the
    // player can see its text. ReadGameModes answers the kInGame entry by hiding the menus and
    // restoring the sound.
    StartLevelAfterFade = false;
    CommandManager.Post(bus::kGameModeChannel, bus::kInGame, "1", 0);
    CommandManager.Post(bus::kGameModeChannel, bus::kInGame2, "1", 0);
    PendingScreenName.clear();
  }
}

void CNGameInterface::ReadPauseKey() {
  const std::vector<Command>* entries = frontend::Entries(bus::kKeyboardChannel);
  if (entries == nullptr) return;
  for (const Command& entry : *entries) {
    // Counts only the release of the key, with a game running at normal time. Opening the menu
    // sets TimeScale to 0, so further releases in the same frame are passed over.
    if (entry.command != bus::kEscAction || entry.parameter != bus::kKeyUp || TimeScale != 1.0f || !GameRunning) continue;
    if (MenusHidden) {
      MenusHidden = false;
      TimeScale = 0.0f;
      ShowMenu(false);
      CommandManager.Post(bus::kInputChannel, bus::kSaveCoords, "", 1);
    } else {
      MenusHidden = true;
      TimeScale = 1.0f;
      ShowMenu(true);
      CommandManager.Post(bus::kInputChannel, bus::kRestoreCoords, "", 1);
    }
  }
}

void CNGameInterface::ReadGameModes() {
  const std::vector<Command>* entries = frontend::Entries(bus::kGameModeChannel);
  if (entries == nullptr) return;
  // Collected over the whole loop and acted on once, after all entries have set GameRunning and
  // MenusHidden. Calling ShowMenu for each entry could open a screen for a half-applied state.
  bool showMenu = false;
  for (const Command& entry : *entries) {
    if (entry.command == bus::kGameOn) {
      GameRunning = entry.parameter == "1";
      showMenu = true;
    } else if (entry.command == bus::kInGame) {
      if (entry.parameter == "1") {
        MenusHidden = true;
        RestoreSounds();
      } else {
        MenusHidden = false;
      }
      CommandManager.Post(bus::kSpaceCameraChannel, bus::kFirstFrame, "", 1);
      if (ShowMenuOnInGame) showMenu = true;
    } else if (entry.command == bus::kGameLoaded) {
      DeltaTime = 0.0f;
      CoverScreen();
      // The level appears in two steps: OnCoveredInMenus sets GameRunning behind the layer, and
      // OnUncovered clears this flag and sets ShowMenuOnInGame.
      LevelStartPending = true;
    } else if (entry.command == bus::kEndGame) {
      CoverScreen();
      // The old screen stays in view until the cover is complete, so its input is locked to keep
      // further clicks from asking for something else.
      LockCurrentScreen();
      EndGamePending = true;
      ShowMenuOnInGame = false;
      MenuScreen<CNLoadGame>()->RefreshSaveSlots();
    } else if (entry.command == bus::kExitGame) {
      CoverScreen();
      LockCurrentScreen();
      ExitPending = true;
    }
  }
  if (showMenu) ShowMenu(MenusHidden);
}

void CNGameInterface::ReadChangeInterface() {
  const std::string* parameter = nullptr;
  const std::string* command = FirstEntry(bus::kChangeInterfaceChannel, &parameter);
  if (command == nullptr) return;
  // Leaves before the pending name is touched, as the outro opens no menu screen.
  if (*command == bus::kFinalSequence) {
    OutroPending = true;
    CoverScreen();
    LockCurrentScreen();
    return;
  }
  PendingScreenName = *command;
  PendingPosition = *parameter;
  if (GameRunning && PendingScreenName == bus::kOptionsScreen) {
    // From the pause menu the options open at once, without a fade. ShowControlOptions(false) has
    // to follow, because the row's opening step has just called it with true.
    ChangeInterface(PendingScreenName, PendingPosition);
    Options()->ShowControlOptions(false);
    return;
  }
  CoverScreen();
  LockCurrentScreen();
}

void CNGameInterface::ReadReturnInterface() {
  const std::string* parameter = nullptr;
  const std::string* command = FirstEntry(bus::kReturnInterfaceChannel, &parameter);
  if (command == nullptr) return;
  // ReturnScreenName is the last opened row marked setsReturnScreen. Since this runs after
  // ReadChangeInterface, a return posted in the same frame as a change replaces its pending
  // target.
  PendingScreenName = ReturnScreenName;
  PendingPosition = *parameter;
  if (GameRunning && PendingScreenName == bus::kSureScreen) {
    ChangeInterface(PendingScreenName, PendingPosition);
    return;
  }
  CoverScreen();
  LockCurrentScreen();
  // The switch waits for the fade, so currentScreen_ still names the screen being left. If the
  // volume was 0.5 on entry and is now 0.9, this keeps 0.9; otherwise the main menu would restore
  // 0.5.
  if (currentScreen_ == Options()) SavedSoundVolume = Config.SoundVolume;
}
