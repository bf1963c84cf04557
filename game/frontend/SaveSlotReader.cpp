#include "game/frontend/SaveSlotReader.h"

#include <algorithm>

#include "engine/core/LittleEndian.h"
#include "engine/core/NFileReader.h"
#include "engine/core/NFileSearcher.h"
#include "engine/core/Trace.h"
#include "game/frontend/ShownLimits.h"
#include "game/world/PlayerShips.h"

namespace {
// The form a player's ship takes from a slot: one of its own forms (the base form or an upgrade;
// never the other player's, an animation or a type no ship has), else the base form.
std::int32_t FormFromSlot(std::int32_t form, const PlayerSeat& seat, const std::string& file) {
  if (IsOwnForm(seat, form)) return form;
  TraceSink("%s holds ship form %d, which is not one of player %d's; the ship starts as form %d\n", file.c_str(),
            form, seat.player, seat.baseForm);
  return seat.baseForm;
}
}  // namespace

bool ParseSaveSlot(std::span<const unsigned char> bytes, const std::string& file, SaveSlot& slot) {
  if (bytes.size() < kSaveSlotBytes) return false;
  std::int32_t values[8];
  for (int i = 0; i < 8; ++i) values[i] = static_cast<std::int32_t>(LoadU32(bytes.data() + 4 * i));
  slot.player1Lives = ClampLives(values[0]);
  slot.coins = ClampCount(values[1]);
  slot.player1ShipForm = FormFromSlot(values[2], Player1Seat(), file);
  slot.player2Lives = ClampLives(values[3]);
  slot.player2ShipForm = FormFromSlot(values[4], Player2Seat(), file);
  slot.maxLives = std::clamp(values[5], 0, kLivesCap);
  slot.maxDrones = std::clamp(values[6], 0, kDronesCap);
  slot.maxHeldCorpses = std::clamp(values[7], 0, kHeldCorpsesShown);
  return true;
}

bool ReadSaveSlot(int n, SaveSlot& slot) {
  CNFileReader reader(SaveSlotPath(n), true);
  if (FAILED(reader.Load())) return false;
  return ParseSaveSlot({reader.GetData(), reader.GetSize()}, SaveSlotPath(n), slot);
}

bool SaveSlotExists(int n) { return SUCCEEDED(CNFileSearcher(SaveSlotPath(n)).FindFirst()); }
