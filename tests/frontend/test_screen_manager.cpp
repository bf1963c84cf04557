// The screen manager as frame sequences: bus entries in, its posts and states out.
#include <algorithm>

#include "engine/audio/NMusic.h"
#include "engine/audio/NSound.h"
#include "engine/audio/VolumeRule.h"
#include "platform/sound/SoundBuffer.h"
#include "tests/audio/LoopbackAudio.h"
#include "engine/ui/NTextBox.h"
#include "game/frontend/NCredits.h"
#include "game/battle/SaveSlot.h"
#include "game/frontend/NLoadGame.h"
#include "game/frontend/NMainMenu.h"
#include "game/frontend/NUpgrade.h"
#include "game/frontend/NOptions.h"
#include "game/frontend/NLoading.h"
#include "game/frontend/NVideo.h"
#include "game/frontend/NSure.h"
#include "tests/frontend/FrontEndFixture.h"

using StartSequence = FrontEndTest;

// Records the state after each frame and keeps only the changes, so a state that lasts many frames
// appears once in the list. When both pictures exist, splash2 comes before splash1.
TEST_F(StartSequence, PassesThePicturesThatExistThenTheIntroThenTheMenus) {
  struct Case {
    bool splash1, splash2;
    std::vector<int> states;
  };
  const Case cases[] = {
      {false, false, {kShowingBlack, kPicturesDone, kIntro, kVideoEnded, kMenus}},
      {true, false, {kShowingBlack, kShowingSplash1, kPicturesDone, kIntro, kVideoEnded, kMenus}},
      {false, true, {kShowingBlack, kShowingSplash2, kPicturesDone, kIntro, kVideoEnded, kMenus}},
      {true, true, {kShowingBlack, kShowingSplash2, kShowingSplash1, kPicturesDone, kIntro, kVideoEnded, kMenus}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("splash1 ") + (c.splash1 ? "yes" : "no") + ", splash2 " + (c.splash2 ? "yes" : "no"));
    // Removes the pictures of the previous case, which would otherwise still be found by the next
    // start sequence.
    std::filesystem::remove_all(folder_.Path() / "fsdata");
    if (c.splash1) folder_.Write("fsdata/Splash1.JPG", "x");
    if (c.splash2) folder_.Write("fsdata/splash2.jpg", "x");
    StartManager();
    // The first state is taken before any frame runs, since kShowingBlack is already set once the
    // manager has started.
    std::vector<int> states = {manager_->FrontEndState};
    // The limit of 3600 frames turns a sequence that gets stuck into a failed comparison instead
    // of an endless loop.
    for (int i = 0; i < 60 * 60 && manager_->FrontEndState != kMenus; ++i) {
      Frame();
      if (manager_->FrontEndState != states.back()) states.push_back(manager_->FrontEndState);
    }
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(MusicPlayer.QueuedTrack(), "plinvara.mp3");
  }
}

// Counts from the frame in which the opening fade has ended to the one in which the next fade-in
// begins. Neither fade is part of the three seconds; the tolerance allows for the frames at both
// ends.
TEST_F(StartSequence, TheBlackPictureLastsThreeSecondsAfterItsFadeOut) {
  StartManager();
  int frames = 0;
  while (manager_->Fade()->IsActive()) Frame();
  while (!manager_->Fade()->FadingIn) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 3.0f, 2 * kFrame);
}

// Each case starts the manager anew, waits for splash2 and sends one input at a chosen moment. The
// last row also needs the picture to stay for more than two seconds, or its own end would start
// the fade.
TEST_F(StartSequence, SkipsOnlyOutsideFadesAndInThePicturesFirstSecond) {
  folder_.Write("fsdata/splash2.jpg", "x");
  struct Case {
    const char* what;
    float after;  // seconds after the picture's fade-out ended
    Post input;
    bool advances;
  };
  const Case cases[] = {
      {"a key at once", 0.2f, {"keyboard", "fire", "down"}, true},
      {"a typed character", 0.9f, {"interface", "key", "32"}, true},
      {"a mouse release", 0.5f, {"mouse", "up", "0,10,10"}, true},
      {"a mouse press", 0.5f, {"mouse", "down", "0,10,10"}, false},
      {"a key after two seconds", 2.0f, {"keyboard", "fire", "down"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartManager();
    while (manager_->FrontEndState != kShowingSplash2) Frame();
    // A key while the fade runs is no skip.
    Frame({{"keyboard", "fire", "down"}});
    EXPECT_EQ(manager_->FrontEndState, kShowingSplash2);
    while (manager_->Fade()->IsActive()) Frame();
    // Stops one frame short of the chosen time, so the frame that carries the input is the one
    // that reaches it.
    for (float t = 0; t + kFrame < c.after; t += kFrame) Frame();
    Frame({c.input});
    // An accepted skip shows as the start of a fade-in. The state itself is not compared here,
    // because the change of picture waits for that fade.
    EXPECT_EQ(manager_->Fade()->FadingIn, c.advances);
  }
}

TEST_F(StartSequence, CaptionsComeInOrderOneAFrameEvenWhenTheClockJumps) {
  StartManager();
  while (manager_->FrontEndState != kIntro) Frame();
  while (manager_->Fade()->IsActive()) Frame();
  auto* caption = manager_->Video()->FindWindowAs<CNTextBox>("text");
  ASSERT_NE(caption, nullptr);
  // Later than the last intro caption, which is due after 52 seconds, so all nine are due at once.
  // They must still appear one per frame and in order, none skipped.
  manager_->CaptionClock = 60.0f;
  for (int k = 1; k <= 9; ++k) {
    Frame();
    // CaptionIndex counts the captions shown so far, so it equals k after caption "intro" + k has
    // appeared.
    EXPECT_EQ(manager_->CaptionIndex, k);
    ASSERT_FALSE(caption->GetLines().empty());
    EXPECT_EQ(caption->GetLines().front(), StringTable["intro" + std::to_string(k)]);
  }
}

// The test folder holds no intro video, so the state has to end by time. The count starts once the
// fade is over and stops at the first frame in another state.
TEST_F(StartSequence, AMissingIntroEndsTenSecondsAfterItsFadeOut) {
  StartManager();
  while (manager_->FrontEndState != kIntro) Frame();
  while (manager_->Fade()->IsActive()) Frame();
  int frames = 0;
  while (manager_->FrontEndState == kIntro) {
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 10.0f, 3 * kFrame);
  EXPECT_EQ(manager_->FrontEndState, kVideoEnded);
}

// Puts each test at the main menu by running the entire start sequence first, with helpers to go
// on from there to another screen or into a running level.
class Menus : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    StartManager();
    RunToMenus();
  }
  // Posts a screen change and runs until the fade has uncovered the new screen.
  std::vector<Post> SwitchTo(const std::string& screen) {
    std::vector<Post> seen = Frame({{"change_interface", screen, "100,120"}});
    // Adds the posts of the fade's frames to those of the first frame. Some posts, such as those
    // that start a level, come while the switch is under way and would be missed without this.
    FramesThroughFade(&seen);
    return seen;
  }
  // A new game from the difficulty screen up to the running level.
  void StartLevel() {
    std::vector<Post> seen = SwitchTo("loading");
    // A failed assertion in a helper ends the helper, not the test that called it. A test that
    // goes on after such a failure reports follow-up errors; the first one is the cause.
    ASSERT_TRUE(Has(seen, "change_game_mode", "in_game2", "1"));
    ASSERT_TRUE(Has(seen, "change_game_mode", "in_game", "1"));
    // The game starts the level and answers with "game_loaded"; the time the loading took is
    // not played.
    Frame({{"change_game_mode", "game_loaded", ""}});
    EXPECT_EQ(DeltaTime, 0.0f);
    FramesThroughFade();
  }
};

// Two requests of the same kind arrive in one frame, first as screen changes and then as returns.
// The pending name or position must come from the first of them, and the screen changes only after
// the fade.
TEST_F(Menus, OnlyTheFirstScreenChangeOfAFrameIsActedOn) {
  Frame({{"change_interface", "options", "1,2"}, {"change_interface", "credits", "3,4"}});
  EXPECT_EQ(manager_->PendingScreenName, "options");
  FramesThroughFade();
  EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Options()));
  Frame({{"return_interface", "", "5,6"}, {"return_interface", "", "7,8"}});
  EXPECT_EQ(manager_->PendingPosition, "5,6");
}

// Calls ChangeInterface directly, without a fade, so its effects can be read at once. The main
// menu restores the saved volume, the known other screens save the current one first, and
// "upgrade" and "loading" then mute it: 0.3 is saved and 0 is left in force. An unknown name does
// neither.
TEST_F(Menus, EachScreenNameHasItsSideEffects) {
  struct Case {
    const char* name;
    float soundAfter;
    float savedAfter;
    const char* returnTo;
    bool startsLevel;
  };
  // From a player's volume of 0.3, and a saved volume of 0.2 before the switch.
  const Case cases[] = {
      {"main_menu", 0.2f, 0.2f, "main_menu", false}, {"credits", 0.3f, 0.3f, "credits", false},
      {"options", 0.3f, 0.3f, "main_menu", false},   {"upgrade", 0.0f, 0.3f, "main_menu", false},
      {"load_game", 0.3f, 0.3f, "main_menu", false}, {"authors", 0.3f, 0.3f, "main_menu", false},
      {"loading", 0.0f, 0.3f, "main_menu", true},    {"select_level", 0.3f, 0.3f, "main_menu", false},
      {"sure", 0.3f, 0.3f, "sure", false},           {"no_such_screen", 0.3f, 0.2f, "main_menu", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the four values again for each case, because the previous switch may have changed them.
    manager_->ReturnScreenName = "main_menu";
    manager_->StartLevelAfterFade = false;
    manager_->SavedSoundVolume = 0.2f;
    Config.SoundVolume = 0.3f;
    CNInterface* before = manager_->CurrentScreen();
    manager_->ChangeInterface(c.name, "12,34");
    EXPECT_FLOAT_EQ(Config.SoundVolume, c.soundAfter);
    EXPECT_FLOAT_EQ(manager_->SavedSoundVolume, c.savedAfter);
    EXPECT_EQ(manager_->ReturnScreenName, c.returnTo);
    EXPECT_EQ(manager_->StartLevelAfterFade, c.startsLevel);
    CNInterface* screen = manager_->CurrentScreen();
    if (std::string(c.name) == "no_such_screen") {
      // An unknown name leaves the current screen in place but inactive. This is the last row, so
      // leaving out the switch back to the main menu affects no other case.
      EXPECT_EQ(screen, before);
      EXPECT_FALSE(before->IsActive());
      continue;
    }
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsActive());
    int x = 0, y = 0;
    screen->GetMousePosition(&x, &y);
    // The loading screen ignores the position it is given and puts the pointer at 200, 256.
    const std::pair<int, int> expected = std::string(c.name) == "loading" ? std::pair{200, 256} : std::pair{12, 34};
    EXPECT_EQ(expected, std::pair(x, y));
    manager_->ChangeInterface("main_menu", "0,0");
  }
}

TEST_F(Menus, APositionOfFewerThanTwoValuesPutsTheMissingOnesAtZero) {
  manager_->ChangeInterface("options", "77");
  // Starts at -1 so that the 0 expected for y has to come from the screen and not from the
  // variable.
  int x = -1, y = -1;
  manager_->CurrentScreen()->GetMousePosition(&x, &y);
  EXPECT_EQ(std::pair(x, y), std::pair(77, 0));
}

TEST_F(Menus, ANewGameStartsTheLevelWhenTheLoadingScreenIsUncovered) {
  StartLevel();
  EXPECT_TRUE(manager_->GameRunning);
  EXPECT_TRUE(manager_->MenusHidden);
  EXPECT_TRUE(manager_->ShowMenuOnInGame);
  EXPECT_FALSE(manager_->Loading()->IsActive());
  // The loading screen had muted the effects to 0. The player's volume must be back by the time
  // the level is uncovered.
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.5f);
}

TEST_F(Menus, PauseOptionsAndResume) {
  StartLevel();
  std::vector<Post> out = Frame({{"keyboard", "esc", "up"}});
  EXPECT_FLOAT_EQ(TimeScale, 0.0f);
  EXPECT_TRUE(Has(out, "input", "save_coords"));
  EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Sure()));
  // Options open at once over the paused game, without the control choices.
  Frame({{"change_interface", "options", "5,5"}});
  EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Options()));
  // In the menus this change would go through a fade. Over a paused game the options must be there
  // in the same frame.
  EXPECT_FALSE(manager_->Fade()->IsActive());
  EXPECT_FALSE(manager_->Options()->FindWindow("control")->IsVisible());
  EXPECT_TRUE(manager_->Options()->FindWindow("options3_2")->IsVisible());
  // Esc does nothing while the options show: the pause menu is inactive and time stands still.
  Frame({{"keyboard", "esc", "up"}});
  EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Options()));
  Frame({{"return_interface", "", "5,5"}});
  EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Sure()));
  EXPECT_FLOAT_EQ(TimeScale, 0.0f);
  // Esc on the pause menu resumes; the manager hides the menus in the same frame.
  out = Frame({{"keyboard", "esc", "up"}});
  EXPECT_FLOAT_EQ(TimeScale, 1.0f);
  EXPECT_TRUE(manager_->MenusHidden);
  // Counts the posts, as a check for mere presence would also accept one. The frame that resumes
  // the game is expected to carry exactly two.
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const Post& p) { return p.command == "restore_coords"; }), 2);
}

TEST_F(Menus, EscDoesNotPauseWhileAHelpPageSlowsTheWorld) {
  StartLevel();
  // Esc pauses only at a time scale of exactly 1, so at half speed the menus must stay hidden.
  TimeScale = 0.5f;
  Frame({{"keyboard", "esc", "up"}});
  EXPECT_TRUE(manager_->MenusHidden);
}

TEST_F(Menus, GameOverLeadsToTheHighScoresOnlyForAScoreAboveTheLowest) {
  for (const int score : {100, 5000, 999999}) {  // 5000: the lowest score, not above it
    SCOPED_TRACE(score);
    StartLevel();
    Score = score;
    // Read before the game ends, because a new high score changes the table and with it the lowest
    // score. With 5000 as the lowest, a score of 5000 leads to the main menu and 999999 to the
    // high scores.
    const int lowest = manager_->Credits()->GetLastScore();
    std::vector<Post> seen = Frame({{"change_game_mode", "end_game", ""}});
    FramesThroughFade(&seen);
    EXPECT_TRUE(Has(seen, "change_game_mode", "game_on", "0"));
    EXPECT_FALSE(manager_->GameRunning);
    if (score > lowest) {
      EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Credits()));
      // A score of 999999 tops the table, so the row open for the player's name is the first. The
      // score is then back at 0.
      EXPECT_EQ(manager_->Credits()->EditRow(), 0);
      EXPECT_EQ(Score, 0);
    } else {
      EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->MainMenu()));
    }
  }
}

TEST_F(Menus, TheOutroEndsInTheMenusWithTheSoundVolumeBack) {
  StartLevel();
  Config.SoundVolume = 0.25f;
  std::vector<Post> seen = Frame({{"change_interface", "final", ""}});
  FramesThroughFade(&seen);
  EXPECT_EQ(manager_->FrontEndState, kOutro);
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.0f);
  // The effects are muted during the outro, but the player's own volume is still known and can be
  // restored later.
  EXPECT_FLOAT_EQ(manager_->PlayerSoundVolume(), 0.25f);
  // High enough for the high-score table, so the end of the outro must lead to that screen rather
  // than the main menu.
  Score = 999999;
  for (int i = 0; i < 60 * 12 && manager_->FrontEndState == kOutro; ++i) {
    for (const Post& p : Frame()) seen.push_back(p);
  }
  FramesThroughFade(&seen);
  EXPECT_EQ(manager_->FrontEndState, kMenus);
  EXPECT_TRUE(Has(seen, "change_game_mode", "in_game", "0"));
  EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Credits()));
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.25f);
  // Switching to the main menu copies the saved volume into the settings. If the outro's 0 had
  // been saved as the player's volume, the sound would be lost here and not earlier.
  manager_->ChangeInterface("main_menu", "0,0");
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.25f);
}

TEST_F(Menus, ExitFadesToBlackAndThenPostsExit) {
  std::vector<Post> seen = Frame({{"change_game_mode", "exit_game", ""}});
  // Stops at the frame that posts "exit", so the opacity checked below is the one at that moment:
  // the screen must be fully covered first. The limit of 60 frames keeps a missing post from
  // looping forever.
  for (int i = 0; i < 60 && !Has(seen, "exit", ""); ++i) {
    for (const Post& p : Frame()) seen.push_back(p);
  }
  EXPECT_TRUE(Has(seen, "exit", ""));
  EXPECT_GE(manager_->Fade()->Alpha(), 255.0f);
}

TEST_F(Menus, TheShopHoldsTheWorldAndMutesAllButItsButtons) {
  StartLevel();
  WorldPaused = 0;  // the level runs
  SwitchTo("upgrade");
  EXPECT_EQ(WorldPaused, 1);
  EXPECT_FALSE(manager_->GameRunning);
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.0f);
  EXPECT_FLOAT_EQ(manager_->PlayerSoundVolume(), 0.5f);
  // Goes from one muted screen to another. The volume in force is 0 at this point, so saving it as
  // the player's would lose the 0.5; that value must last until the level starts.
  SwitchTo("loading");
  EXPECT_FLOAT_EQ(manager_->PlayerSoundVolume(), 0.5f);
  Frame({{"change_game_mode", "game_loaded", ""}});
  FramesThroughFade();
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.5f);
}

TEST_F(Menus, SwitchingToTheLoadingScreenCaptionsTheLevelAndWritesTheRecordsWithTheHelpCounts) {
  // Without the old file, the records read back at the end can only have been written by the
  // switches to the loading screen.
  std::filesystem::remove(folder_.Path() / "Data" / "records.dat");
  BestLevel = 4;
  HelpShownCounts[3] = 2;
  HelpShownCounts[16] = 1;
  for (const int level : {0, 2}) {
    CurrentLevel = level;
    manager_->ChangeInterface("loading", "0,0");
    const auto* caption = manager_->Loading()->FindWindowAs<CNTextBox>("text");
    ASSERT_NE(caption, nullptr);
    ASSERT_FALSE(caption->GetLines().empty());
    // Levels count from 0 but their captions from 1, so level 0 shows "clevel1" and level 2 shows
    // "clevel3".
    EXPECT_EQ(caption->GetLines().front(), StringTable["clevel" + std::to_string(level + 1)]);
  }
  RecordsData stored;
  ASSERT_TRUE(ReadRecordsFile(stored));
  EXPECT_EQ(stored.bestLevel, 4);
  EXPECT_EQ(stored.helpShownCounts[3], 2);
  EXPECT_EQ(stored.helpShownCounts[16], 1);
  EXPECT_EQ(stored.records.size(), manager_->Credits()->Records().size());
}

// Pausing needs a running game, a time scale of 1 and the release of Esc. The first row meets all
// three conditions and each other row breaks one, so a pause there points to the condition that is
// not checked.
TEST_F(Menus, ThePauseKeyIsEscReleasedInARunningGameAtFullSpeed) {
  struct Case {
    const char* what;
    bool running;
    float timeScale;
    Post key;
    bool pauses;
  };
  const Case cases[] = {
      {"esc released", true, 1.0f, {"keyboard", "esc", "up"}, true},
      {"esc pressed", true, 1.0f, {"keyboard", "esc", "down"}, false},
      {"another key released", true, 1.0f, {"keyboard", "fire", "up"}, false},
      {"esc while time runs nearly full", true, 0.99f, {"keyboard", "esc", "up"}, false},
      {"esc in the menus", false, 1.0f, {"keyboard", "esc", "up"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.running) StartLevel();
    ASSERT_EQ(manager_->GameRunning, c.running);
    // Whether the menus are hidden depends on the case: they are in a running level and are not in
    // the main menu. A key that does not pause must leave that as it was.
    const bool hidden = manager_->MenusHidden;
    TimeScale = c.timeScale;
    const std::vector<Post> out = Frame({c.key});
    EXPECT_EQ(Has(out, "input", "save_coords"), c.pauses);
    EXPECT_EQ(manager_->MenusHidden, c.pauses ? false : hidden);
    EXPECT_FLOAT_EQ(TimeScale, c.pauses ? 0.0f : c.timeScale);
    if (c.pauses) {
      EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Sure()));
    }
    // Back to the menus for the next case, through the pause menu's resume.
    TimeScale = 1.0f;
    if (c.pauses) Frame({{"keyboard", "esc", "up"}});
    // Also sent in the case without a running game, where it must leave GameRunning false. The
    // assertion below guards the start of the next case.
    Frame({{"change_game_mode", "end_game", ""}});
    FramesThroughFade();
    ASSERT_FALSE(manager_->GameRunning);
  }
}

namespace {
// A key of the string table and the time, in seconds on the caption clock, after which its text
// appears.
struct Caption {
  const char* key;
  float after;
};
const Caption kIntroCaptions[] = {{"intro1", 3},  {"intro2", 8},  {"intro3", 12}, {"intro4", 18}, {"intro5", 24},
                                  {"intro6", 30}, {"intro7", 40}, {"intro8", 48}, {"intro9", 52}};
const Caption kOutroCaptions[] = {{"outro1", 1},  {"outro2", 4},  {"outro3", 8},  {"outro4", 16}, {"outro5", 24},
                                  {"outro6", 36}, {"outro7", 40}, {"outro8", 46}, {"outro9", 48}};

// Each caption shows once the clock is strictly past its time.
void ExpectCaptions(FrontEndTest& test, CNGameInterface& manager, const Caption (&captions)[9]) {
  auto* caption = manager.Video()->FindWindowAs<CNTextBox>("text");
  ASSERT_NE(caption, nullptr);
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(captions[k].key);
    // Sets the clock to the exact time and runs a frame of zero length, so that it does not move
    // on. At 3 seconds "intro1" must still be missing; at 3.01 it must be there and the index must
    // go from 0 to 1.
    manager.CaptionClock = captions[k].after;
    test.Frame({}, 0.0f);
    EXPECT_EQ(manager.CaptionIndex, k);
    manager.CaptionClock = captions[k].after + 0.01f;
    test.Frame({}, 0.0f);
    EXPECT_EQ(manager.CaptionIndex, k + 1);
    ASSERT_FALSE(caption->GetLines().empty());
    EXPECT_EQ(caption->GetLines().front(), StringTable[captions[k].key]);
  }
}
}  // namespace

TEST_F(StartSequence, TheIntroPlaysItsMusicAndItsCaptionsKeepTheirTimes) {
  StartManager();
  while (manager_->FrontEndState != kIntro) Frame();
  // At this point the intro's track is checked as the queued one. The outro's test looks at the
  // current track instead, after its fade has run.
  EXPECT_EQ(MusicPlayer.QueuedTrack(), "epicwin.mp3");
  ExpectCaptions(*this, *manager_, kIntroCaptions);
}

TEST_F(Menus, TheOutroPlaysItsMusicAndItsCaptionsKeepTheirTimes) {
  StartLevel();
  // Makes sure the level plays something else, so that finding this track later proves the outro
  // changed it.
  ASSERT_NE(MusicPlayer.CurrentTrack(), "epicwin.mp3");
  std::vector<Post> seen = Frame({{"change_interface", "final", ""}});
  FramesThroughFade(&seen);
  ASSERT_EQ(manager_->FrontEndState, kOutro);
  // The game's track has faded out by the time the fade layer uncovers the video.
  EXPECT_EQ(MusicPlayer.CurrentTrack(), "epicwin.mp3");
  ExpectCaptions(*this, *manager_, kOutroCaptions);
}

TEST_F(Menus, ASaveWrittenDuringTheGameIsChoosableWhenTheGameEnds) {
  struct Case {
    const char* how;
    Post end;
  };
  for (const Case& c : {Case{"game over", {"change_game_mode", "end_game", ""}},
                        Case{"the outro", {"change_interface", "final", ""}}}) {
    SCOPED_TRACE(c.how);
    // The slot buttons of the load-game screen, as the screen shows them.
    auto slotEnabled = [this] {
      // Leaves the load-game screen as the current one. The test relies on that when it refreshes
      // the buttons further down, and has to switch back to the pause menu before the game can go
      // on.
      manager_->ChangeInterface("load_game", "0,0");
      return manager_->CurrentScreen()->FindWindow("save3")->IsEnabled();
    };
    StartLevel();
    ASSERT_FALSE(slotEnabled()) << "no third slot before the game";
    manager_->ChangeInterface("sure", "0,0");  // back over the running game
    // Writes the file directly, without going through the load-game screen, so its buttons have to
    // learn of the new slot when the game ends.
    ASSERT_EQ(WriteSaveSlot(3, SaveSlot{3, 10, 0, 0, 46, 3, 1, 1}), S_OK);
    Frame({c.end});
    FramesThroughFade();
    // After a game over the menus are already there and this loop ends at once. The outro needs up
    // to 900 frames to finish and is followed by a fade of its own.
    for (int i = 0; i < 60 * 15 && manager_->FrontEndState != kMenus; ++i) Frame();  // the outro's end
    FramesThroughFade();
    EXPECT_FALSE(manager_->GameRunning);
    EXPECT_TRUE(slotEnabled());
    std::filesystem::remove(folder_.Path() / "Data" / "Saves" / "save3.sav");
    // The buttons must notice that the file is gone, or the next case would find the third slot
    // still enabled. The cast throws if another screen is current.
    dynamic_cast<CNLoadGame&>(*manager_->CurrentScreen()).RefreshSaveSlots();
    manager_->ChangeInterface("main_menu", "0,0");
  }
}

TEST_F(Menus, TheVolumeChosenInTheOptionsIsTheOneTheMainMenuRestores) {
  SwitchTo("options");
  ASSERT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->Options()));
  // Entering the options saved the volume of that moment, and the main menu restores the saved
  // one. The new 0.2 therefore lasts only if the saved volume follows the change before the
  // return.
  Config.SoundVolume = 0.2f;  // the player's clicks
  Frame({{"return_interface", "", "1,1"}});
  FramesThroughFade();
  EXPECT_EQ(manager_->CurrentScreen(), static_cast<CNInterface*>(manager_->MainMenu()));
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.2f);
}

// The menus' button sounds on the loopback device.
class ShopSounds : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // Copies the real sound files into the test's folder before the manager starts, so they are
    // already there when the screens load their button sounds.
    const std::filesystem::path sounds = std::filesystem::path(SKYVARRE_GAME_DATA_DIR) / "Data" / "Sounds";
    std::filesystem::create_directories(folder_.Path() / "Data" / "Sounds");
    for (const char* file : {"mouse_over.wav", "mouse_click.wav"}) {
      std::filesystem::copy(sounds / file, folder_.Path() / "Data" / "Sounds" / file);
    }
    StartManager();
  }
  // As the game does, the music stops before the device it plays through closes.
  void TearDown() override { MusicPlayer.ReleaseGraph(); }
  // As a member it exists before SetUp runs and until after TearDown, so the device outlives the
  // music's release.
  LoopbackAudio audio_;
};

TEST_F(ShopSounds, TheShopMutesTheEffectsButKeepsItsButtonsAtThePlayersVolume) {
  Config.SoundVolume = 0.5f;
  manager_->ChangeInterface("upgrade", "0,0");
  ASSERT_FLOAT_EQ(Config.SoundVolume, 0.0f);
  CNInterface* shop = manager_->CurrentScreen();
  ASSERT_NE(shop, nullptr);
  for (const char* button : {"buy1", "buy2", "buy3", "menu"}) {
    for (const char* sound : {"click", "over"}) {
      SCOPED_TRACE(std::string(button) + " " + sound);
      CNWindow* window = shop->FindWindow(button);
      ASSERT_NE(window, nullptr);
      CNSound* effect = window->NamedSounds[sound];
      ASSERT_NE(effect, nullptr);
      ASSERT_NE(effect->Buffer(), nullptr);
      std::int32_t volume = 0;
      ASSERT_EQ(effect->Buffer()->GetVolume(&volume), S_OK);
      // The settings hold 0 here, so the expected value is computed from the player's 0.5. A
      // button that followed the muted setting would give a different volume.
      EXPECT_EQ(volume, VolumeFromLevel(0.5f));
    }
  }
}
