/*
 * Prints the live entries of a fixed list of bus channels, tagged with the caller's frame number.
 */
#include "tools/harness/BusPrinter.h"

#include "engine/core/NCommandManager.h"
#include "game/world/GameBusNames.h"

namespace harness {
namespace {
// The table holds addresses, so it does not depend on the name strings being constructed first;
// its order is the order of the output.
const std::string* const kChannels[] = {
    &bus::kKeyboardChannel,   &bus::kMouseChannel,           &bus::kInputChannel,           &bus::kWindowChannel,
    &bus::kInterfaceChannel,  &bus::kChangeInterfaceChannel, &bus::kReturnInterfaceChannel, &bus::kGameModeChannel,
    &bus::kGameInterfaceChannel, &bus::kSoundChannel,        &bus::kExitChannel,            &bus::kSpaceCameraChannel};
}  // namespace

void PrintBus(std::FILE* out, int frame) {
  for (const std::string* channel : kChannels) {
    const std::vector<Command>* entries = CommandManager.Get(*channel);
    // A channel with no entry list prints nothing.
    if (entries == nullptr) continue;
    for (const Command& c : *entries) {
      std::fprintf(out, "%d %s %s \"%s\" ttl %d\n", frame, channel->c_str(), c.command.c_str(), c.parameter.c_str(), c.ttl);
    }
  }
}
}  // namespace harness
