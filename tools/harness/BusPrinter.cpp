#include "tools/harness/BusPrinter.h"

#include "engine/core/NCommandManager.h"

namespace harness {
namespace {
constexpr const char* kChannels[] = {"keyboard",         "mouse",          "input",         "window",
                                     "interface",        "change_interface", "return_interface",
                                     "change_game_mode", "game_interface", "sound_casher",  "exit",
                                     "space_camera"};
}  // namespace

void PrintBus(std::FILE* out, int frame) {
  for (const char* channel : kChannels) {
    const std::vector<Command>* entries = CommandManager.Get(channel);
    if (entries == nullptr) continue;
    for (const Command& c : *entries) {
      std::fprintf(out, "%d %s %s \"%s\" ttl %d\n", frame, channel, c.command.c_str(), c.parameter.c_str(), c.ttl);
    }
  }
}
}  // namespace harness
