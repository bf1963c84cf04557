// The menu screens over the generated layouts: what their buttons do to the settings and the run.
#include <cmath>

#include "engine/ui/NFont.h"
#include "engine/ui/NTextBox.h"
#include "game/frontend/NAuthors.h"
#include "game/frontend/NCredits.h"
#include "game/frontend/NDifficultyLevel.h"
#include "game/frontend/NLoadGame.h"
#include "game/frontend/NMainMenu.h"
#include "game/frontend/NOptions.h"
#include "game/frontend/NSure.h"
#include "game/frontend/NUpgrade.h"
#include "tests/frontend/FrontEndFixture.h"

namespace {
using Screens = FrontEndTest;

// A release of the mouse over the named windows, in one frame, and the screen's update.
void Release(CNInterface& screen, std::initializer_list<const char*> windows) {
  // The clicks are all queued before the single update, so the screen meets them in one frame. The
  // bus update comes last and clears what was posted, so a test that wants to read a screen's own
  // posts has to post and update by hand instead of calling this.
  for (const char* window : windows) CommandManager.Post("window", "mouse_up", window, 0);
  screen.Update(FrontEndTest::kFrame);
  CommandManager.Update();
}

// Counts the visible windows among prefix1 to prefix6. The lookup result is used unchecked, so the
// layout must hold all six.
int LitCount(const CNInterface& screen, const char* prefix) {
  int lit = 0;
  for (int i = 1; i <= 6; ++i) lit += screen.FindWindow(prefix + std::to_string(i))->IsVisible() ? 1 : 0;
  return lit;
}

// Joins the channel's first command and its parameter with a space, which stays even when one of
// them is empty: "exit_game " has no parameter and " 0,0" has no command. An absent or empty
// channel gives an empty string. Call it before the bus is updated, or the post is gone.
std::string FirstPost(const char* channel) {
  const std::vector<Command>* entries = CommandManager.Get(channel);
  return entries != nullptr && !entries->empty() ? entries->front().command + " " + entries->front().parameter : "";
}
}  // namespace

TEST(OptionLights, CountAsTheFormulasSay) {
  struct Case {
    float value;
    int sound;
    int level;
  };
  // The same value gives different counts on the two scales. The level count is the value in
  // sixths rounded up: 0.4 is 2.4 sixths, so 3 lights, and 1/15 already lights one. The sound
  // count is finer, 6 at 0.4, and ends at 14 for a full 1.0.
  const Case cases[] = {{0.0f, 0, 0},          {1 / 15.0f, 1, 1},     {2 / 15.0f, 2, 1},  {0.2f, 3, 2},
                        {4 / 15.0f, 4, 2},     {5 / 15.0f, 5, 2},     {0.4f, 6, 3},       {0.5f, 7, 3},
                        {1 / 6.0f, 3, 1},      {2 / 6.0f, 5, 2},      {4 / 6.0f, 10, 4},  {1.0f, 14, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SoundLights(c.value), c.sound);
    EXPECT_EQ(LevelLights(c.value), c.level);
  }
}

TEST_F(Screens, OptionsStepTheSoundFromItsDefaultAndClampOnlyTowardTheMove) {
  CNOptions options;
  testing::internal::CaptureStderr();
  options.Init();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  options.SetActive(true);
  EXPECT_EQ(LitCount(options, "ss"), 6);  // 7 to light, 6 lights to show
  std::vector<int> lights;
  // Eight clicks bring the default volume down to exactly zero. The count is taken from the volume
  // and not from the windows, because the row of six lights cannot show a seventh.
  for (int click = 0; click < 8; ++click) {
    Release(options, {"min_sound"});
    lights.push_back(SoundLights(Config.SoundVolume));
  }
  EXPECT_EQ(lights, (std::vector<int>{6, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.0f);
  // 0.4 is the upper end for max_sound, so the click leaves it alone. The default lies above that
  // end, with 7 lights against 6 here, and is left there until a move upward; a move downward
  // checks only the lower end.
  Config.SoundVolume = 0.4f;
  Release(options, {"max_sound"});
  EXPECT_FLOAT_EQ(Config.SoundVolume, 0.4f);
  Config.MusicVolume = 0.0f;
  Release(options, {"min_music"});
  EXPECT_FLOAT_EQ(Config.MusicVolume, 0.0f);
  // Both switches are clicked in one frame, and between them they set TwoPlayers to 1 and UseMouse
  // to 0. A switch is a pair of windows, and the click brings up the one whose name ends in 2.
  Release(options, {"invert_y", "control"});
  EXPECT_EQ(Config.TwoPlayers, 1);
  EXPECT_EQ(Config.UseMouse, 0);
  EXPECT_TRUE(options.FindWindow("invert_y2")->IsVisible());
  EXPECT_FALSE(options.FindWindow("invert_y")->IsVisible());
  EXPECT_TRUE(options.FindWindow("control2")->IsVisible());
}

// Music volume and mouse speed go in sixths from 0 to 1, each clamped toward its move; the music
// player takes the new volume at once.
TEST_F(Screens, TheMusicAndMouseSlidersStepInSixthsBetweenTheirEnds) {
  CNOptions options;
  options.Init();
  options.SetActive(true);
  struct Slider {
    const char* less;
    const char* more;
    const char* lights;
    // A reference to the setting itself, so assigning through a Slider, even through a copy of it,
    // changes Config and the screen works on the same value.
    float& value;
  };
  for (const Slider& slider : {Slider{"min_music", "max_music", "m", Config.MusicVolume},
                               Slider{"min_blur", "max_blur", "b", Config.Mouse}}) {
    SCOPED_TRACE(slider.less);
    // Starting at the top end, the first click upward must change nothing.
    slider.value = 1.0f;
    Release(options, {slider.more});
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
    std::vector<int> lit;
    // Six clicks go from 1 to 0 in sixths; the seventh shows that the lower end holds.
    for (int click = 0; click < 7; ++click) {
      Release(options, {slider.less});
      lit.push_back(LitCount(options, slider.lights));
    }
    EXPECT_EQ(lit, (std::vector<int>{5, 4, 3, 2, 1, 0, 0}));
    EXPECT_FLOAT_EQ(slider.value, 0.0f);
    // Two clicks in one frame both count: 0 + 1/6 + 1/6.
    Release(options, {slider.more, slider.more});
    EXPECT_NEAR(slider.value, 2.0f / 6.0f, 1e-6f);
  }
  // The second pass moves only Config.Mouse, so the player still has the level that the first pass
  // left in Config.MusicVolume.
  EXPECT_NEAR(MusicPlayer.Level(), 2.0f / 6.0f, 1e-6f);
}

TEST_F(Screens, EachDifficultySetsItsPricesAndStartsTheRun) {
  CNDifficultyLevel screen;
  screen.Init();
  screen.SetActive(true);
  // Level 0 and a later level are both tried, since the prices and the reset must not depend on
  // which level is chosen.
  for (const int level : {0, 4}) {
    for (const DifficultyPreset& preset : kDifficultyPresets) {
      SCOPED_TRACE(std::string(preset.button) + " at level " + std::to_string(level));
      CurrentLevel = level;
      // Values that a new run does not start with, so the zeros expected below can come only from
      // the click.
      Coins = 77;
      Score = 88;
      Player2Lives = 9;
      Player2HeldCorpses = 4;
      Release(screen, {preset.button});
      EXPECT_EQ(LivesPrice, preset.livesPrice);
      EXPECT_EQ(DronesPrice, preset.dronesPrice);
      EXPECT_EQ(HeldCorpsesPrice, preset.heldCorpsesPrice);
      EXPECT_FLOAT_EQ(LifeRegenRate, preset.lifeRegenRate);
      EXPECT_EQ(Config.Difficulty, preset.difficulty);
      EXPECT_EQ(Coins, 0);
      EXPECT_EQ(Score, 0);
      EXPECT_EQ(Player2Lives, 0);
      EXPECT_EQ(Player2HeldCorpses, 4);  // kept in a one-player game
    }
  }
  Config.TwoPlayers = 1;
  // Player2Lives is left out because the one-player runs above have already brought it to 0; it
  // must now rise to 3, while the held corpses of both players drop from 7 to 0.
  Player1Lives = Player1HeldCorpses = Player2HeldCorpses = 7;
  Release(screen, {"novice"});
  EXPECT_EQ(std::vector<int>({Player1Lives, Player2Lives, Player1HeldCorpses, Player2HeldCorpses}),
            std::vector<int>({3, 3, 0, 0}));
}

TEST_F(Screens, ADifficultyLeadsToTheShopForASavedLevelAndToTheLoadingScreenForTheFirst) {
  CNMainMenu menu;
  CNLoadGame load;
  CNDifficultyLevel select;
  for (CNInterface* screen : std::initializer_list<CNInterface*>{&menu, &load, &select}) {
    screen->Init();
    screen->SetActive(true);
  }
  struct Case {
    CNInterface* from;
    const char* button;
    const char* next;
  };
  // The button on the first screen picks the level, and the difficulty screen then reads
  // CurrentLevel to choose where to go: the first level goes straight to loading, a later one
  // passes through the shop.
  const Case cases[] = {{&menu, "new_game", "loading 0,0"}, {&load, "save1", "loading 0,0"},
                        {&load, "save2", "upgrade 0,0"},   {&load, "save11", "upgrade 0,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Starting from a later level, the two rows that expect the loading screen pass only if
    // new_game and save1 set CurrentLevel back to the first level.
    CurrentLevel = 5;
    Release(*c.from, {c.button});
    for (const DifficultyPreset& preset : kDifficultyPresets) {
      // Posted by hand and not through Release, because the resulting change_interface post has to
      // be read before the bus update removes it.
      CommandManager.Post("window", "mouse_up", preset.button, 0);
      select.Update(kFrame);
      EXPECT_EQ(FirstPost("change_interface"), c.next) << preset.button;
      CommandManager.Update();
    }
  }
}

TEST_F(Screens, TheShopNeverSpendsMoreThanTheCoinsNorSellsPastTheCaps) {
  CNUpgrade shop;
  shop.Init();
  // Opening the shop at level 0 loads the start values, among them 3 for MaxLives and 1 for
  // MaxHeldCorpses, from which the counts below follow. Prices and coins are therefore set after
  // SetActive.
  CurrentLevel = 0;
  shop.SetActive(true);
  LivesPrice = 100;
  HeldCorpsesPrice = 10;
  Coins = 150;
  // The test changes the globals directly, so the shop has to be told to bring its buttons and
  // marks in line with them.
  shop.RefreshShop();
  // Two buttons released together over "buy1" post two clicks in one frame.
  Release(shop, {"buy1", "buy1"});
  // The first click takes 100 of the 150 coins and raises MaxLives from 3 to 4. The second finds
  // 50 coins against a price of 100 and is refused, so the price has to be checked for each click
  // and not once a frame.
  EXPECT_EQ(Coins, 50);
  EXPECT_EQ(MaxLives, 4);
  EXPECT_FALSE(shop.FindWindow("buy1")->IsEnabled());
  // The cross marks an item that is still on sale but costs more than the coins left.
  EXPECT_TRUE(shop.FindWindow("cross1")->IsVisible());
  Coins = 10000;
  MaxLives = 4;
  shop.RefreshShop();
  // Coins are plentiful here, so it is the cap of 5 that stops the second and third clicks. At the
  // cap the button and the price disappear altogether.
  Release(shop, {"buy1", "buy1", "buy1"});
  EXPECT_EQ(MaxLives, 5);
  EXPECT_FALSE(shop.FindWindow("buy1")->IsVisible());
  EXPECT_FALSE(shop.FindWindow("lives_price")->IsVisible());
  // Below any limit both clicks of the frame sell, taking MaxHeldCorpses from 1 to 3.
  Release(shop, {"buy3", "buy3"});
  EXPECT_EQ(MaxHeldCorpses, 3);
  Release(shop, {"menu"});
}

TEST_F(Screens, TheShopSellsLivesUpToFiveAndDronesUpToTenAndTheWreckStackWithoutEnd) {
  CNUpgrade shop;
  shop.Init();
  CurrentLevel = 0;
  shop.SetActive(true);
  LivesPrice = DronesPrice = HeldCorpsesPrice = 10;
  struct Case {
    const char* buy;
    const char* cross;
    const char* price;
    const char* coin;  // null: the item has none
    // Points at the global the item raises, so one loop can both set the starting count and read
    // the result.
    std::int32_t* count;
    std::int32_t value;
    bool offered;
  };
  const Case cases[] = {
      {"buy1", "cross1", "lives_price", "lives_coin", &MaxLives, 4, true},
      {"buy1", "cross1", "lives_price", "lives_coin", &MaxLives, 5, false},
      {"buy2", "cross2", "drones_price", "drones_coin", &MaxDrones, 9, true},
      {"buy2", "cross2", "drones_price", "drones_coin", &MaxDrones, 10, false},
      {"buy3", "cross3", "sticks_price", nullptr, &MaxHeldCorpses, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.buy) + " at " + std::to_string(c.value));
    *c.count = c.value;
    Coins = 1000;
    shop.RefreshShop();
    EXPECT_EQ(shop.FindWindow(c.buy)->IsVisible(), c.offered);
    EXPECT_EQ(shop.FindWindow(c.buy)->IsEnabled(), c.offered);
    EXPECT_EQ(shop.FindWindow(c.price)->IsVisible(), c.offered);
    if (c.coin != nullptr) {
      EXPECT_EQ(shop.FindWindow(c.coin)->IsVisible(), c.offered);
    }
    // With 1000 coins against a price of 10 the cross stays hidden in every row, even at a cap: it
    // stands for missing coins, not for a sold-out item.
    EXPECT_FALSE(shop.FindWindow(c.cross)->IsVisible());
    // The click is posted even when the button is hidden, so the sale itself has to respect the
    // cap: at 5 lives the count and the 1000 coins stay as they were.
    Release(shop, {c.buy});
    EXPECT_EQ(*c.count, c.offered ? c.value + 1 : c.value);
    EXPECT_EQ(Coins, c.offered ? 990 : 1000);
  }
}

TEST_F(Screens, TheShopsHelpPageOpensOnTheFirstVisitOnlyAndCountsItOnce) {
  CNUpgrade shop;
  shop.Init();
  CurrentLevel = 0;
  struct Case {
    int helpers;
    std::int32_t countBefore;
    bool shown;
  };
  // The page needs both conditions: hints switched on and a count of zero. With hints off it stays
  // closed and the count is not raised, so the visit does not use up the page.
  for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.helpers) + " " + std::to_string(c.countBefore));
    Config.Helpers = c.helpers;
    // Entry 15 is the counter that the shop's page reads and raises.
    HelpShownCounts[15] = c.countBefore;
    shop.SetActive(true);
    EXPECT_EQ(shop.FindWindow("help")->IsVisible(), c.shown);
    EXPECT_EQ(shop.FindWindow("text")->IsVisible(), c.shown);
    EXPECT_EQ(HelpShownCounts[15], c.countBefore + (c.shown ? 1 : 0));
    // Closing the shop makes the next row a new visit.
    shop.SetActive(false);
  }
  // A second visit of a run whose page has been shown keeps the panel closed.
  Config.Helpers = 1;
  HelpShownCounts[15] = 0;
  shop.SetActive(true);
  shop.SetActive(false);
  shop.SetActive(true);
  EXPECT_FALSE(shop.FindWindow("help")->IsVisible());
  EXPECT_EQ(HelpShownCounts[15], 1);
  // Switching the hints off keeps the open panel.
  HelpShownCounts[15] = 0;
  // The shop is already active here. SetActive(true) still does its opening work again, and with
  // the count back at 0 the panel reappears.
  shop.SetActive(true);
  // The click turns Helpers from 1 to 0 and swaps the visible window of the pair from control2 to
  // control. The hints setting is looked at when the shop opens, not while the panel is up.
  Release(shop, {"control2"});
  EXPECT_EQ(Config.Helpers, 0);
  EXPECT_TRUE(shop.FindWindow("help")->IsVisible());
  EXPECT_TRUE(shop.FindWindow("control")->IsVisible());
  EXPECT_FALSE(shop.FindWindow("control2")->IsVisible());
}

TEST_F(Screens, TheShopLoadsTheSlotOfTheLevelOrTheStartValues) {
  // The fields come in the order that run() lists below: first player's lives 2, coins 640, ship
  // form 8, second player's lives 0 and ship form 46, then the limits 4, 3 and 2.
  const SaveSlot saved{2, 640, 8, 0, 46, 4, 3, 2};
  // Slots are numbered from 1 and levels from 0, so slot 4 is the one that level 3 loads.
  ASSERT_EQ(WriteSaveSlot(4, saved), S_OK);
  // Too short to be a slot, this file makes level 4 fall back to the start values, just as level 7
  // does with no file written for it.
  folder_.Write("Data/Saves/save5.sav", "short");
  CNUpgrade shop;
  shop.Init();
  struct Case {
    int level;
    std::int32_t coins, maxLives;
  };
  // The saved slot comes first, so the later rows also show that its 640 coins and 4 lives do not
  // linger when the start values apply.
  for (const Case& c : {Case{3, 640, 4}, Case{0, 0, 3}, Case{4, 0, 3}, Case{7, 0, 3}}) {
    SCOPED_TRACE(c.level);
    CurrentLevel = c.level;
    // A value that no row expects, so an opening that leaves Coins alone cannot pass.
    Coins = -1;
    shop.SetActive(true);
    EXPECT_EQ(Coins, c.coins);
    EXPECT_EQ(MaxLives, c.maxLives);
    const auto* coins = dynamic_cast<CNTextBox*>(shop.FindWindow("coins"));
    ASSERT_NE(coins, nullptr);
    // The text box pads the coins with zeros to five digits.
    const std::vector<std::string> expected = {c.coins == 0 ? "00000" : "00640"};
    EXPECT_EQ(coins->GetLines(), expected);
  }
  // Every one of the eight values, from the slot or from the start of a run of one or two players.
  auto run = [] {
    return std::vector<int>{Player1Lives, Coins,    Player1ShipForm, Player2Lives,
                            Player2ShipForm, MaxLives, MaxDrones,       MaxHeldCorpses};
  };
  struct Whole {
    int level, twoPlayers;
    std::vector<int> values;
  };
  // The start of a run differs between one and two players in a single value: the second player's
  // lives, 0 or 3.
  for (const Whole& w : {Whole{3, 0, {2, 640, 8, 0, 46, 4, 3, 2}}, Whole{0, 0, {3, 0, 0, 0, 46, 3, 1, 1}},
                         Whole{0, 1, {3, 0, 0, 3, 46, 3, 1, 1}}}) {
    SCOPED_TRACE(std::to_string(w.level) + " " + std::to_string(w.twoPlayers));
    Config.TwoPlayers = w.twoPlayers;
    CurrentLevel = w.level;
    // None of the expected values is 9, so a field that the shop fails to load shows up.
    Player1Lives = Coins = Player1ShipForm = Player2Lives = Player2ShipForm = 9;
    MaxLives = MaxDrones = MaxHeldCorpses = 9;
    shop.SetActive(true);
    EXPECT_EQ(run(), w.values);
  }
}

TEST_F(Screens, HighScoresTakeTheTypedNameIntoTheNewRow) {
  CNCredits credits;
  credits.Init();
  credits.SetActive(true);
  ASSERT_EQ(credits.Records().size(), 10u);
  EXPECT_EQ(credits.GetLastScore(), 5000);
  const CNWindow* hint = credits.FindWindow("hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->IsVisible());  // the table opened from the menu asks for no name
  struct Case {
    std::vector<int> keys;
    const char* name;
  };
  // Backspace on an empty name does nothing, and both Enter (13) and Esc (27) end the entry and
  // keep what was typed. The last row types 17 letters, of which 16 are kept; its null name stands
  // for those, and its Enter is posted separately.
  const Case cases[] = {
      {{'A', 'd', 'a', 13}, "Ada"},
      {{8, 'B', 8, 8, 'C', 27}, "C"},
      {{'x', 9, 1, 'y', 13, 'z'}, "xyz"},  // control characters are dropped; keys after the end still count
      {{0xC0, 0xE1, 13}, "\xC0\xE1"},      // Windows-1251 letters
      {std::vector<int>(17, 'q'), nullptr},
  };
  // Each score is 1000 above the last, so every new record lands in row 0 above those already
  // entered.
  int score = 60000;
  for (const Case& c : cases) {
    const int row = credits.AddRecord("", score);
    EXPECT_EQ(row, 0);
    // The screen's state is "hidden" while a name is being typed and returns to "normal" when the
    // entry ends.
    EXPECT_EQ(credits.GetState(), "hidden");
    EXPECT_TRUE(hint->IsVisible());
    // Keys travel as decimal character codes in the parameter. All of them are queued before one
    // update, which is how the 'z' after Enter still reaches the name.
    for (int key : c.keys) CommandManager.Post("interface", "key", std::to_string(key), 0);
    if (c.name == nullptr) CommandManager.Post("interface", "key", "13", 0);
    credits.Update(FrontEndTest::kFrame);
    CommandManager.Update();
    EXPECT_EQ(credits.EditRow(), -1);
    EXPECT_EQ(credits.Records()[0].name, c.name != nullptr ? c.name : std::string(16, 'q'));
    EXPECT_EQ(credits.GetState(), "normal");
    EXPECT_FALSE(hint->IsVisible());
    score += 1000;
  }
  // The finished entries have been written to the file as well. Five scores from 60000 to 64000
  // were added, and score has since moved on to 65000, hence the subtraction. The table keeps its
  // ten rows.
  RecordsData stored;
  ASSERT_TRUE(ReadRecordsFile(stored));
  EXPECT_EQ(stored.records.front().score, score - 1000);
  EXPECT_EQ(stored.records.size(), 10u);
}

TEST_F(Screens, TheCaretBlinksInTheFirstHalfOfEachSecondUntilTheEntryEnds) {
  CNCredits credits;
  credits.Init();
  credits.SetActive(true);
  ASSERT_EQ(credits.AddRecord("", 60000), 0);
  const auto* row = dynamic_cast<CNTextBox*>(credits.FindWindow("save1"));
  ASSERT_NE(row, nullptr);
  struct Step {
    float dt;
    const char* shown;
  };
  CommandManager.Post("interface", "key", "65", 0);
  // Time adds up over the first steps to 0.1, 0.4, 0.6, 0.95 and 1.05 seconds: the caret shows,
  // shows, is gone, is gone, and returns with the new second. The letter is typed in the first
  // step and stays throughout.
  const Step steps[] = {{0.1f, "01. A_"}, {0.3f, "01. A_"}, {0.2f, "01. A"}, {0.35f, "01. A"},
                        {0.1f, "01. A_"}, {0.45f, "01. A_"}, {0.1f, "01. A"}};
  for (const Step& step : steps) {
    credits.Update(step.dt);
    CommandManager.Update();
    ASSERT_FALSE(row->GetLines().empty());
    EXPECT_EQ(row->GetLines().front(), step.shown);
  }
  credits.Update(0.5f);  // past the second: back in the caret's half
  // Enter arrives while the caret would be visible, and the update adds no time, so only the end
  // of the entry can remove it.
  CommandManager.Post("interface", "key", "13", 0);
  credits.Update(0.0f);
  CommandManager.Update();
  EXPECT_EQ(row->GetLines().front(), "01. A");
  CommandManager.Post("window", "mouse_up", "menu", 0);
  credits.Update(0.0f);
  EXPECT_EQ(FirstPost("change_interface"), "main_menu 0,0");
}

TEST_F(Screens, YesOnThePauseMenuEndsTheGameAndRaisesTheBestLevelOnly) {
  CNSure sure;
  sure.Init();
  sure.SetActive(true);
  struct Case {
    std::int32_t best, level, bestAfter;
  };
  // Finishing level 4 makes 5 the best level, but only as an increase: 2 becomes 5, while 7 and 5
  // stay.
  for (const Case& c : {Case{2, 4, 5}, Case{7, 4, 7}, Case{5, 4, 5}}) {
    SCOPED_TRACE(std::to_string(c.best) + " at level " + std::to_string(c.level));
    BestLevel = c.best;
    CurrentLevel = c.level;
    CommandManager.Post("window", "mouse_up", "yes", 0);
    sure.Update(0.0f);
    EXPECT_EQ(BestLevel, c.bestAfter);
    EXPECT_FLOAT_EQ(TimeScale, 1.0f);
    std::vector<std::string> posted;
    for (const Command& command : *CommandManager.Get("change_game_mode")) {
      posted.push_back(command.command + " " + command.parameter);
    }
    // The order is part of the check: end_game is posted before the two mode switches. It carries
    // no parameter, hence the trailing space.
    EXPECT_EQ(posted, (std::vector<std::string>{"end_game ", "game_on 1", "in_game 1"}));
    CommandManager.Update();
  }
}

TEST_F(Screens, ANewRecordTakesItsPlaceAndTheLastFallsOut) {
  CNCredits credits;
  credits.Init();
  // Records of equal score come in no particular order: the new one is first or second of them.
  const int row = credits.AddRecord("", 45000);
  // One record stands above 45000 and one equals it, so the new one takes row 1 or row 2 depending
  // on how the tie falls.
  EXPECT_TRUE(row == 1 || row == 2) << row;
  EXPECT_EQ(credits.Records().size(), 10u);
  // The former last score of 5000 has been pushed out, leaving 10000 at the end.
  EXPECT_EQ(credits.GetLastScore(), 10000);
  // The returned 10 is one past the last row index, so callers must not use it as a row. No name
  // is asked for either, and EditRow gives -1.
  EXPECT_EQ(credits.AddRecord("", 1), 10);  // not in the table: no row
  EXPECT_EQ(credits.EditRow(), -1);
}

TEST_F(Screens, TheLoadScreenDescribesEachSavedShip) {
  const std::map<std::string, std::string> keys = {{"about", "A"},   {"about1", "c"},  {"about2", "l"},
                                                   {"about3", "ml"}, {"about4", "md"}, {"about5", "ms"},
                                                   {"about6", "f"},  {"about7", "s"},  {"bullet", "b"},
                                                   {"bullets", "bs"}, {"no_bullets", "n"}};
  // Short, distinct texts make the expected strings show which key was used at each place.
  for (const auto& [key, text] : keys) StringTable[key] = text;
  struct Case {
    int shipForm;
    const char* weapons;
  };
  // The ship form decides both weapon counts: form 9 gives 2 for the first and 1 for the second. A
  // count of 1 takes the singular text, 2 and 3 the plural, and none its own word. Form 5 has no
  // weapon text, so that part is empty while the separators around it remain.
  const Case cases[] = {{0, "#f 1 b#s n"},     {6, "#f 1 b#s 1 b"},   {7, "#f 2 bs#s n"},
                        {8, "#f 3 bs#s n"},    {9, "#f 2 bs#s 1 b"},  {10, "#f 3 bs#s 1 b"},
                        {11, "#f 1 b#s 3 bs"}, {12, "#f 2 bs#s 3 bs"}, {13, "#f 3 bs#s 3 bs"},
                        {5, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shipForm);
    const SaveSlot slot{2, 150, c.shipForm, 0, 46, 4, 3, 2};
    EXPECT_EQ(DescribeSlot(slot), std::string("A##c 150#l 2#") + c.weapons + "##ml 4#md 3#ms 2");
  }
}

TEST_F(Screens, LoadSlotsAreChoosableWhenTheirFileExists) {
  ASSERT_EQ(WriteSaveSlot(2, SaveSlot{3, 10, 0, 0, 46, 3, 1, 1}), S_OK);
  ASSERT_EQ(WriteSaveSlot(5, SaveSlot{3, 20, 0, 0, 46, 3, 1, 1}), S_OK);
  CNLoadGame load;
  load.Init();
  load.SetActive(true);
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(n);
    // Slot 1 can be chosen without a file, since it starts the game from the beginning; the others
    // need theirs, and only 2 and 5 were written.
    const bool enabled = n == 1 || n == 2 || n == 5;
    auto* box = dynamic_cast<CNTextBox*>(load.FindWindow("save" + std::to_string(n)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsEnabled(), enabled);
    EXPECT_EQ(box->GetCurrentFont()->GetTextureName(0), enabled ? "derby.tga" : "derby3.tga");
  }
  // Slot() counts from 0, so index 4 holds what was saved as slot 5.
  EXPECT_EQ(load.Slot(4).coins, 20);
  // The first slot is the start of the game: it has nothing to describe.
  CommandManager.Post("window", "mouse_over", "save1", 0);
  load.Update(kFrame);
  EXPECT_FALSE(load.FindWindow("text")->IsVisible());
  CommandManager.Update();
  CommandManager.Post("window", "mouse_over", "save5", 0);
  load.Update(kFrame);
  EXPECT_TRUE(load.FindWindow("text")->IsVisible());
  CommandManager.Update();
  CommandManager.Post("window", "mouse_up", "save5", 0);
  load.Update(kFrame);
  // The fifth save leads to level index 4, and the difficulty screen comes next.
  EXPECT_EQ(CurrentLevel, 4);
  EXPECT_EQ(FirstPost("change_interface"), "select_level 0,0");
}

TEST_F(Screens, TheLogoShowsOnlyWithBothPicturesAndClicksOnlyWithTheShortcut) {
  const std::string png = std::filesystem::path(SKYVARRE_GAME_DATA_DIR) / "fsdata" / "logo_a.png";
  struct Case {
    bool lit, unlit, shortcut;
  };
  for (const Case& c : {Case{true, true, false}, Case{true, false, true}, Case{false, false, false},
                        Case{true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.lit) + std::to_string(c.unlit) + std::to_string(c.shortcut));
    // Each row starts from an empty fsdata folder and no shortcut, so files from the row before
    // cannot decide the result.
    std::filesystem::remove_all(folder_.Path() / "fsdata");
    std::filesystem::remove(folder_.Path() / "website.url");
    std::filesystem::create_directory(folder_.Path() / "fsdata");
    if (c.lit) std::filesystem::copy(png, folder_.Path() / "fsdata" / "logo_a.png");
    if (c.unlit) std::filesystem::copy(png, folder_.Path() / "fsdata" / "logo_na.png");
    // The literal is split after the second \x2f because a hex escape takes in every hex digit
    // that follows, and the next letter, e, is one.
    if (c.shortcut) folder_.Write("website.url", "[InternetShortcut]\nURL=https:\x2f\x2f" "example.org\n");
    CNMainMenu menu;
    menu.Init();
    const bool shown = c.lit && c.unlit;
    EXPECT_EQ(menu.FindWindow("logo_na")->IsVisible(), shown);
    EXPECT_FALSE(menu.FindWindow("logo_a")->IsVisible());
    // The clickable window depends on the shortcut alone: in the second row it is visible although
    // one picture is missing.
    EXPECT_EQ(menu.FindWindow("logo")->IsVisible(), c.shortcut);
    if (shown) {
      EXPECT_EQ(menu.FindWindow("logo_na")->GetWidth(), 320);
    }
  }
}

TEST_F(Screens, EachMainMenuButtonLeadsToItsScreenAndTheAuthorsPageBack) {
  CNMainMenu menu;
  CNAuthors authors;
  for (CNInterface* screen : std::initializer_list<CNInterface*>{&menu, &authors}) {
    screen->Init();
    screen->SetActive(true);
  }
  struct Case {
    CNInterface* screen;
    const char* button;
    const char* channel;
    const char* posted;
  };
  // The authors page goes back through return_interface without naming a screen, so its post has
  // an empty command and begins with a space.
  const Case cases[] = {{&menu, "new_game", "change_interface", "select_level 0,0"},
                        {&menu, "load_game", "change_interface", "load_game 0,0"},
                        {&menu, "options", "change_interface", "options 0,0"},
                        {&menu, "authors", "change_interface", "authors 0,0"},
                        {&menu, "credits", "change_interface", "credits 0,0"},
                        {&menu, "exit", "change_game_mode", "exit_game "},
                        {&authors, "menu", "return_interface", " 0,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    CommandManager.Post("window", "mouse_up", c.button, 0);
    c.screen->Update(kFrame);
    EXPECT_EQ(FirstPost(c.channel), c.posted);
    CommandManager.Update();
  }
}

TEST_F(Screens, TheMainMenuResetsTheRunLimitsAndEscPostsTheExitEachTime) {
  CNMainMenu menu;
  menu.Init();
  menu.SetActive(true);
  auto limits = [] { return std::vector<int>{MaxLives, MaxDrones, MaxHeldCorpses, Player1ShipForm, Player2ShipForm}; };
  const std::vector<int> start = {3, 1, 1, 0, 46};
  CurrentLevel = 6;
  MaxLives = 5;
  MaxDrones = MaxHeldCorpses = 4;
  Player1ShipForm = 12;
  Player2ShipForm = 56;
  // Opening the load screen resets the limits and ship forms but leaves the level at 6; only
  // new_game also sets it to 0.
  Release(menu, {"load_game"});
  EXPECT_EQ(CurrentLevel, 6);
  EXPECT_EQ(limits(), start);
  MaxDrones = MaxHeldCorpses = 4;
  Player1ShipForm = 12;
  Release(menu, {"new_game"});
  EXPECT_EQ(CurrentLevel, 0);
  EXPECT_EQ(limits(), start);
  // The second round shows that Esc is not used up by the first: each key release posts its own
  // exit_game.
  for (int i = 0; i < 2; ++i) {
    CommandManager.Post("keyboard", "esc", "up", 0);
    menu.Update(kFrame);
    EXPECT_EQ(FirstPost("change_game_mode"), "exit_game ");
    CommandManager.Update();
  }
}
