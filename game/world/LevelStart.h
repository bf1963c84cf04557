#pragma once
// The level start's steps outside the game object: lives, the world's run values, the tables in
// their order, the battle screen, the help pages, the music and the beam sprites.

// One more life for each playing player; motion blur off.
void GrantLevelLives();
// Everything after the controls: the beams, timers and states, the tables, the battle screen and
// the level file, the help reset of level 0, the music.
void StartLevelWorld(int level);
// The track of a level, or null for a level without one.
const char* LevelTrack(int level);
// What a level start leaves in play (ships, bullets, wave paths, beam sprites), freed at shutdown.
void ReleaseLevelWorld();
