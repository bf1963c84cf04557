#pragma once
// The whole balance table: every level at novice and superman, one player and two, each run in a
// process of its own (a run leaves process-wide state behind), several at a time.
#include <string>
#include <vector>

#include "tools/harness/LevelPlay.h"

namespace balance {
std::vector<harness::LevelStart> TableRuns();

// Runs `program ARGS... --level L --difficulty D [--two-players]` for each start, at most jobs at
// once, and gives back what each printed on stdout, in the order of starts; a run that failed
// gives a line saying so.
std::vector<std::string> RunInChildren(const std::string& program, const std::vector<std::string>& args,
                                       const std::vector<harness::LevelStart>& starts, int jobs);
}  // namespace balance
