/*
 * Defines the enemy group's destructor, which adds nothing to the base's.
 */
#include "game/world/NEnemyGroup.h"

CNEnemyGroup::~CNEnemyGroup() = default;
