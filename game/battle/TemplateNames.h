#pragma once
// The names of the template windows of "ships.int": a pattern with none, one or two numbers.
#include <cstddef>

inline constexpr const char* kShipTemplate = "ship%d";            // ship type
inline constexpr const char* kEngineTemplate = "engine%d_%d";     // engine or muzzle type, frame
inline constexpr const char* kShieldTemplate = "shield%d_%d";     // shield kind, frame
inline constexpr const char* kBonusTemplate = "bonus%d_%d";       // bonus kind, frame
inline constexpr const char* kBulletTemplate = "bullet%d";        // weapon type
inline constexpr const char* kBoomTemplate = "boom%d_%d";         // explosion type, frame
inline constexpr const char* kCorpseTemplate = "corpse%d_%d";     // wreck type, frame
inline constexpr const char* kPlayer1BeamTemplate = "grav";
inline constexpr const char* kPlayer2BeamTemplate = "grav_2";

inline constexpr std::size_t kTemplateNameSize = 64;

// Writes the pattern with its first argumentCount numbers into out (kTemplateNameSize bytes).
void FormatTemplateName(char* out, const char* pattern, int a, int b, int argumentCount);
