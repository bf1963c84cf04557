#pragma once
// The run's values the menus set: the limits a new run starts with, and a save slot's values
// taken into the world state.
#include "game/frontend/SaveSlotReader.h"

// MaxLives 3, MaxDrones 1, MaxHeldCorpses 1, ship forms 0 and 46; a slot the last run could not
// save is forgotten.
void ResetRunLimits();
// The slot a run starts its first level with: 3 lives (player 2 only with two players), no coins.
SaveSlot StartSlot();
// Player lives, coins, ship forms and limits from the slot.
void ApplySlot(const SaveSlot& slot);
