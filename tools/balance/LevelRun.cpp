/*
 * Runs the game on a folder with two callbacks around each frame. Before a frame, the pilots'
 * choices for the ships in play go through the hands into one shared injector; after it, RunWatch
 * reads the game's globals into the row. Once the watch is over, the row stays as it is and the
 * next frame's callback asks the game to exit. The remaining functions turn a row into fixed-width
 * text.
 */
#include "tools/balance/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/BusNames.h"
#include "engine/core/NCommandManager.h"
#include "game/battle/NShipRenderer.h"
#include "game/world/GameBusNames.h"
#include "game/world/NShip.h"
#include "game/world/ShipDefinitions.h"
#include "game/world/ShipLists.h"
#include "game/world/WorldState.h"
#include "platform/random/Random.h"
#include "tools/balance/Hands.h"
#include "tools/harness/GameFolder.h"
#include "tools/harness/GameRun.h"

namespace balance {
namespace {
const char* const kDifficultyNames[] = {"novice", "experienced", "professional", "superman"};

bool GameOverPosted() {
  // A null list counts as no game over.
  const std::vector<Command>* commands = CommandManager.Get(bus::kGameModeChannel);
  return commands != nullptr && std::any_of(commands->begin(), commands->end(),
                                            [](const Command& c) { return c.command == bus::kEndGame; });
}

int BossesInPlay() {
  return static_cast<int>(std::count_if(EnemyShips.begin(), EnemyShips.end(),
                                        [](const auto& ship) { return IsBossShipType(ship->type); }));
}

// Counts what a row tells from the frames a level shows.
class RunWatch {
 public:
  RunWatch(RunRow& row, double maxSeconds) : row_(row), maxSeconds_(maxSeconds) {}

  // The order of the tests decides the outcome: a level that ends in the frame its time runs out
  // is Ended, not TimeUp. TimeUp needs no assignment, as the row starts with it. Frames with
  // TimeScale at zero add no seconds, so a help page uses up none of the level's time.
  void Observe(double frameSeconds) {
    if (TimeScale != 0.0f) row_.seconds += frameSeconds;
    for (int player = 0; player < 2; ++player) {
      const bool hasShip = (player == 0 ? Player1Ship : Player2Ship) != nullptr;
      // A death is the change from having a ship to having none, so a player 2 who never had one
      // loses none.
      if (hadShip_[player] && !hasShip) ++row_.deaths[player];
      hadShip_[player] = hasShip;
    }
    const int bosses = BossesInPlay();
    if (bosses > 0) row_.bossSeen = true;
    // With two bosses in play, the loss of one is not enough: the count must fall to zero.
    if (row_.bossSeen && bosses == 0) row_.bossDefeated = true;
    row_.coins = Coins;
    row_.score = Score;
    if (CNShipRenderer::GetInstance()->GetScript().LevelEnded != 0) {
      row_.outcome = Outcome::Ended;
      over_ = true;
    } else if (GameOverPosted()) {
      row_.outcome = Outcome::GameOver;
      over_ = true;
    } else if (row_.seconds >= maxSeconds_) {
      over_ = true;
    }
  }

  bool Over() const { return over_; }

 private:
  RunRow& row_;
  double maxSeconds_;
  bool hadShip_[2] = {false, false};
  bool over_ = false;
};
}  // namespace

RunRow PlayLevel(const std::filesystem::path& gameData, const harness::LevelStart& start, const RunLimits& limits) {
  harness::GameFolder folder(gameData);
  // The temporary stream closes at the end of this statement, so the setting is on disk before
  // RunGame starts.
  std::ofstream(folder.Path() / "zevlin.cfg") << "Helpers 0\n";
  RunRow row;
  row.start = start;
  RunWatch watch(row, limits.maxSeconds);
  harness::EventInjector injector;
  HelpPageCloser pages(injector);
  MouseHand mouse(injector);
  KeyHand keys(injector);
  const float dt = static_cast<float>(limits.frameSeconds);
  harness::RunOptions options;
  options.frameSeconds = limits.frameSeconds;
  options.keepFrames = false;
  // The world time ends the run; this bounds the frames help pages hold too.
  options.frames = static_cast<int>(std::ceil(2.0 * limits.maxSeconds / limits.frameSeconds)) + 2;
  options.beforeFrame = [&](int frame) {
    if (frame == 0) {
      // Seeding comes before StartLevel, so that whatever the start draws repeats with the seed
      // too.
      if (limits.seed) platform::SeedRand(*limits.seed);
      harness::StartLevel(start);
      return;
    }
    if (watch.Over()) {
      CommandManager.Post(bus::kExitChannel, "", "", 0);
      return;
    }
    // The frame that releases Esc is skipped as well, so neither hand acts until the frame after.
    if (pages.Close()) return;
    if (Player1Ship != nullptr) {
      // The partner pointer is null once the other ship is lost, and the pilot then picks its
      // quarry alone. The flag settles ties: at equal heights player 1 counts as the upper ship.
      const PilotChoice choice = ChoosePilotMove(*Player1Ship, Player1HeldCorpses, {Player2Ship.get(), true});
      mouse.Act(choice, Player1Ship->position, Player1ShipState, dt);
    }
    if (Player2Ship != nullptr) {
      const PilotChoice choice = ChoosePilotMove(*Player2Ship, Player2HeldCorpses, {Player1Ship.get(), false});
      keys.Act(choice, Player2Ship->position, dt);
    }
  };
  options.afterFrame = [&](const harness::FrameView& view) {
    // Frame 0 only asks for the level, so it is not counted.
    if (view.completed && view.frame > 0 && !watch.Over()) watch.Observe(limits.frameSeconds);
  };
  (void)harness::RunGame(folder.Path(), options);
  return row;
}

int TotalDeaths(const RunRow& row) { return row.deaths[0] + row.deaths[1]; }

// The headings are spaced to the widths in StartColumns and FormatRow; change them together.
std::string RowHeader() {
  return "level difficulty   players seconds deaths outcome   coins  score  boss";
}

const char* OutcomeName(Outcome outcome) {
  return outcome == Outcome::Ended ? "ended" : outcome == Outcome::GameOver ? "game-over" : "time-up";
}

// Out-of-range values take the nearest name: 7 gives "superman", -1 "novice".
const char* DifficultyName(int difficulty) { return kDifficultyNames[std::clamp(difficulty, 0, 3)]; }

// The match is exact, so "Novice" finds nothing.
std::optional<int> DifficultyOfName(const std::string& name) {
  const auto found = std::find(std::begin(kDifficultyNames), std::end(kDifficultyNames), name);
  if (found == std::end(kDifficultyNames)) return std::nullopt;
  return static_cast<int>(found - std::begin(kDifficultyNames));
}

std::string StartColumns(const harness::LevelStart& start) {
  // The longest name, "professional", just fills its 12 places.
  char text[64];
  std::snprintf(text, sizeof text, "%5d %-12s %7d", start.level, DifficultyName(start.difficulty),
                start.twoPlayers ? 2 : 1);
  return text;
}

std::string DeathsColumn(const RunRow& row) {
  std::string column = std::to_string(row.deaths[0]);
  if (row.start.twoPlayers) column += "+" + std::to_string(row.deaths[1]);
  return column;
}

std::string FormatRow(const RunRow& row) {
  // "alive" means a boss was seen and the count never fell back to zero.
  const char* boss = !row.bossSeen ? "none" : row.bossDefeated ? "defeated" : "alive";
  char text[160];
  std::snprintf(text, sizeof text, " %7.1f %6s %-9s %5d %6d  %s", row.seconds, DeathsColumn(row).c_str(),
                OutcomeName(row.outcome), row.coins, row.score, boss);
  return StartColumns(row.start) + text;
}
}  // namespace balance
