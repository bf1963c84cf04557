/*
 * Plays explosions from pools that Load fills and Spawn never enlarges. A sprite's playing flag is
 * the only sign that an entry is in use: Spawn restarts the first idle entry of the type, and
 * Update advances the pools and places their windows.
 */
#include "game/battle/ExplosionPools.h"

#include "engine/core/NCommandManager.h"
#include "game/battle/TemplateFrame.h"
#include "game/battle/TemplateNames.h"
#include "game/world/BattleSeam.h"
#include "game/world/GameBusNames.h"
#include "game/world/TableReader.h"

namespace {
constexpr std::int32_t kLargestPool = 512;
constexpr std::int32_t kMostTypes = 256;
}  // namespace

void ExplosionPools::Load(const std::string& file) {
  TableReader table(file);
  if (!table.IsLoaded()) return;
  const std::int32_t rows = table.ReadCount("explosion types", kMostTypes);
  for (std::int32_t row = 0; row < rows && !table.HasEnded(); ++row) {
    EffectSprite entry;
    entry.type = table.ReadInt();
    const std::string what = "explosion " + std::to_string(entry.type);
    entry.sprite.SetFrameCount(table.ReadFrameCount(what));
    entry.sprite.frame = 0;
    entry.sprite.SetFrameTime(table.ReadFrameTime(what));
    entry.sprite.Restart();
    entry.name = table.ReadString();
    const std::int32_t size = table.ReadCount("pool size", kLargestPool);
    // Checked before the pool is touched, so a row cut short adds nothing.
    if (table.HasEnded()) {
      table.WarnEndedInside("explosion", entry.type);
      break;
    }
    std::vector<EffectSprite>& pool = BoomPools[entry.type];
    // Each copy has its own sprite and position. A type listed twice gets one larger pool: 4 and 6
    // make 10.
    pool.insert(pool.end(), static_cast<std::size_t>(size), entry);
  }
}

void ExplosionPools::Spawn(int type, const Vector2& position) {
  const auto found = BoomPools.find(type);
  if (found == BoomPools.end()) return;
  for (EffectSprite& boom : found->second) {
    if (boom.sprite.playing) continue;
    boom.x = position.x;
    boom.y = position.y;
    boom.sprite.Restart();
    CommandManager.Post(bus::kSoundChannel, boom.name, "", 1);
    // One call starts one explosion; without the return, all idle entries would start at once.
    return;
  }
}

void ExplosionPools::Update(float dt) {
  for (auto& [type, pool] : BoomPools) {
    for (EffectSprite& boom : pool) {
      boom.sprite.Update(dt);
      // Comes after the sprite's update, since the window depends on type and current frame, and
      // before SetPosition, so that a window just obtained is placed in the same step.
      Screen.EnsureSpriteWindow(boom.sprite, kBoomTemplate, type, TemplateFrame(boom.sprite), 2);
      boom.sprite.SetPosition(Vector2{boom.x, boom.y});
    }
  }
}
