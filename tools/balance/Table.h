#pragma once
// The whole balance table: every level at novice and superman, one player and two, each run in a
// process of its own (a run leaves process-wide state behind), several at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/harness/LevelPlay.h"

namespace balance {
std::vector<harness::LevelStart> TableRuns();

// The options that start a child at a level: --level L --difficulty D [--two-players].
std::vector<std::string> StartArguments(const harness::LevelStart& start);

// Runs `program ARGS... TAIL...` for each tail, at most jobs at once, and gives back what each
// printed on stdout, in the order of the tails; a run that failed gives a line saying so.
std::vector<std::string> RunInChildren(const std::string& program, const std::vector<std::string>& args,
                                       const std::vector<std::vector<std::string>>& tails, int jobs);

// Plays each start `samples` times in children, with the seeds firstSeed, firstSeed + 1, ..., and
// gives back one summed-up row per start.
std::vector<std::string> RunSampled(const std::string& program, const std::vector<std::string>& args,
                                    const std::vector<harness::LevelStart>& starts, std::uint32_t firstSeed,
                                    int samples, int jobs);
}  // namespace balance
