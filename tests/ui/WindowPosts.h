#pragma once
// "command parameter" of every "window" entry on the bus, in posting order.
#include <string>
#include <vector>

#include "engine/core/NCommandManager.h"

inline std::vector<std::string> WindowPosts() {
  std::vector<std::string> posts;
  if (std::vector<Command>* entries = CommandManager.Get("window")) {
    for (const Command& c : *entries) posts.push_back(c.command + " " + c.parameter);
  }
  return posts;
}
