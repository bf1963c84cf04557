#pragma once
// Every display text of the game by key, filled by CNLoader::LoadStrings at start-up.
// Look texts up with StringTable[key]: a missing key yields "" (and is added with that text).
#include <map>
#include <string>

extern std::map<std::string, std::string> StringTable;
