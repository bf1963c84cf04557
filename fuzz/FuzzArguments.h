#pragma once
// libFuzzer reads corpus files and writes new inputs and artifacts by the paths on its command
// line while it runs, so a target that changes its working folder (FuzzFolder.h) gets those
// paths made absolute first: the corpus folders and input files, and the path-valued flags.
// Without an artifact prefix, artifacts go to the folder the target was started in.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// arguments[0] is the program, kept as it is.
inline std::vector<std::string> ResolveFuzzArguments(const std::vector<std::string>& arguments) {
  static constexpr std::string_view kArtifactPrefix = "-artifact_prefix=";
  static constexpr std::string_view kPathFlags[] = {kArtifactPrefix, "-exact_artifact_path=", "-dict=",
                                                    "-merge_control_file=", "-features_dir="};
  const auto absolute = [](const std::string& path) { return std::filesystem::absolute(path).string(); };
  std::vector<std::string> resolved(arguments.begin(), arguments.begin() + (arguments.empty() ? 0 : 1));
  bool hasArtifactPrefix = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (!argument.starts_with('-')) argument = absolute(argument);
    for (std::string_view flag : kPathFlags) {
      if (!argument.starts_with(flag) || argument.size() == flag.size()) continue;
      argument = std::string(flag) + absolute(argument.substr(flag.size()));
      hasArtifactPrefix = hasArtifactPrefix || flag == kArtifactPrefix;
    }
    resolved.push_back(std::move(argument));
  }
  if (!hasArtifactPrefix) resolved.push_back(std::string(kArtifactPrefix) + (std::filesystem::current_path() / "").string());
  return resolved;
}
