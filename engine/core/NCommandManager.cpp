/*
 * Keeps posted commands per channel: posting creates a missing channel, while reading only looks
 * one up and so never adds an empty one.
 */
#include "engine/core/NCommandManager.h"

#include <algorithm>

#include "engine/core/NStringSplitter.h"

CNCommandManager CommandManager;

namespace {
constexpr std::size_t kChannelRoom = 256;
}  // namespace

void CNCommandManager::Post(const std::string& channel, const std::string& command,
                            const std::string& parameter, int ttl) {
  std::vector<Command>& entries = channels_[channel];
  // Room for a busy frame's posts from the start, so that a running game never grows a channel.
  if (entries.capacity() == 0) entries.reserve(kChannelRoom);
  entries.push_back(Command{command, parameter, ttl});
}

// The pointer stays good until Clear, but a Post that outgrows the vector's room moves the
// entries, so don't hold on to pointers into them.
std::vector<Command>* CNCommandManager::Get(const std::string& channel) {
  auto it = channels_.find(channel);
  return it == channels_.end() ? nullptr : &it->second;
}

void CNCommandManager::Update() {
  for (auto& [name, entries] : channels_) {
    // Erasing comes before decrementing: an entry posted with ttl 1 drops to 0 here and goes in
    // the next call.
    std::erase_if(entries, [](const Command& c) { return c.ttl <= 0; });
    for (Command& c : entries) --c.ttl;
  }
}

void SplitParameters(const std::string& text, std::vector<std::string>& out) {
  CNStringSplitter splitter(text, ",", false);
  std::string piece;
  while (splitter.GetNext(piece)) out.push_back(piece);
}
