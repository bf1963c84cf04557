#pragma once
// The command bus: named channels of (command, parameter, ttl) entries that every part of the
// game posts to and reads from; entries age out once per completed frame.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Command {
  std::string command;
  std::string parameter;
  std::int32_t ttl = 0;  // further frame ends the entry survives
};

class CNCommandManager {
 public:
  virtual ~CNCommandManager() = default;

  void Post(const std::string& channel, const std::string& command, const std::string& parameter, int ttl);
  // The channel's entries in posting order, or null when nothing was ever posted on it.
  std::vector<Command>* Get(const std::string& channel);
  // Ages every entry: ttl above 0 is decremented, anything else is erased. Channels stay.
  void Update();
  // Forgets every channel and entry, as a new process starts.
  void Clear() { channels_.clear(); }

 private:
  std::map<std::string, std::vector<Command>, std::less<>> channels_;
};

extern CNCommandManager CommandManager;

// Appends the trimmed pieces of a parameter cut at "," (no quoting) to out, which is not cleared.
void SplitParameters(const std::string& text, std::vector<std::string>& out);
