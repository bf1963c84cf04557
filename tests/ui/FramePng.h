#pragma once
// Saves a read-back frame (ARGB, rows from the top) as a PNG for people to look at.
#include <cstdint>
#include <filesystem>
#include <vector>

bool SaveFramePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint32_t>& argb);
