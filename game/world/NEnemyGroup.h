#pragma once
// An entity for a group of enemies: it updates and goes as every entity does and adds nothing.
#include "engine/core/NGameEntity.h"

class CNEnemyGroup : public CNGameEntity {
 public:
  ~CNEnemyGroup() override;
};
