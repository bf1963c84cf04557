#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/NSound.h"
#include "engine/core/NGameEntity.h"

TEST(GameEntity, APlainEntityStartsAndUpdatesWithSuccessAndNoSounds) {
  CNGameEntity entity;
  EXPECT_EQ(entity.Init(), S_OK);
  EXPECT_EQ(entity.Update(0.1f), S_OK);
  EXPECT_TRUE(entity.NamedSounds.empty());
}

TEST(GameEntity, DestroyingAnEntityLeavesItsSoundsToTheirOwner) {
  CNSound over(nullptr, "Data\\Sounds\\missing.wav", 0);
  auto entity = std::make_unique<CNGameEntity>();
  entity->NamedSounds["over"] = &over;
  entity->NamedSounds["click"] = &over;
  entity.reset();  // a sound deleted here would be a stack object freed: the sanitizers stop it
  EXPECT_FALSE(over.IsPlaying());
}
