#pragma once
// Several runs of one level start, each with a seed of its own, summed up in one row: the median
// of each number with its range, and how many runs ended the level and defeated its boss.
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/LevelRun.h"

namespace balance {
// Reads back a row FormatRow wrote; nothing for anything else.
std::optional<RunRow> ParseRow(const std::string& text);

std::string SampledRowHeader();

// The runs of one start; those that failed (not a row) are counted at the end of the line.
std::string FormatSampledRow(const harness::LevelStart& start, const std::vector<std::string>& runOutputs);
}  // namespace balance
