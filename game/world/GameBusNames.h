#pragma once
// The command bus's channels of the game and their commands (the engine's own are in
// engine/core/BusNames.h).
#include <string>

#include "engine/core/BusNames.h"

namespace bus {
// Screen changes: the screen's name is the command, the click position the parameter.
inline const std::string kChangeInterfaceChannel = "change_interface";
inline const std::string kReturnInterfaceChannel = "return_interface";
inline const std::string kMainMenuScreen = "main_menu";
inline const std::string kCreditsScreen = "credits";
inline const std::string kOptionsScreen = "options";
inline const std::string kLoadGameScreen = "load_game";
inline const std::string kAuthorsScreen = "authors";
inline const std::string kSelectLevelScreen = "select_level";
inline const std::string kSureScreen = "sure";
inline const std::string kLoadingScreen = "loading";
inline const std::string kUpgradeScreen = "upgrade";
// Not a screen: the outro after the last level.
inline const std::string kFinalSequence = "final";

// The game's mode changes, mostly with "1" or "0" as the parameter.
inline const std::string kGameModeChannel = "change_game_mode";
inline const std::string kGameOn = "game_on";
inline const std::string kInGame = "in_game";
inline const std::string kInGame2 = "in_game2";
inline const std::string kGameLoaded = "game_loaded";
inline const std::string kEndGame = "end_game";
inline const std::string kExitGame = "exit_game";

// The fade layer's reports to the screen manager.
inline const std::string kGameInterfaceChannel = "game_interface";
inline const std::string kFadeIn = "fade_in";
inline const std::string kFadeOut = "fade_out";

// Sound events by name, played by the sound-event player.
inline const std::string kSoundChannel = "sound_casher";

inline const std::string kSpaceCameraChannel = "space_camera";
inline const std::string kFirstFrame = "first_frame";

// The actions of the key bindings, as commands on the keyboard channel.
inline const std::string kLeftAction = "left";
inline const std::string kRightAction = "right";
inline const std::string kUpAction = "up";
inline const std::string kDownAction = "down";
inline const std::string kFireAction = "fire";
inline const std::string kEscAction = "esc";
}  // namespace bus
