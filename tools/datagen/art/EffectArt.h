#pragma once
// The battle's short-lived pictures: explosion frames (a white flash, an expanding fireball,
// sparks and smoke), bullet hits, pickup flashes, fire puffs of burning wrecks, the spinning gold
// coin and the bonus capsules.
#include "tools/datagen/art/Layer.h"
#include "tools/datagen/world/BattleTables.h"

namespace datagen {

Layer BoomPicture(const BoomRecord& boom, int frame);
Layer CoinPicture(int frame, int frames);
Layer BonusPicture(BonusLook look, int frame, int frames);

}  // namespace datagen
