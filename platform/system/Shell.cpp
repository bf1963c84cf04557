/*
 * Checks a file and starts it in a detached process. ShellOpen resolves the path and accepts only
 * a regular file; a shortcut's web address then goes to xdg-open, while an executable is run
 * itself. Both end in Launch, which takes an argument array, not a command line.
 */
#include "platform/system/Shell.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/AsciiCase.h"
#include "platform/files/Path.h"
#include "platform/system/Shortcut.h"

namespace platform {
namespace {
bool IsRegularFile(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file passes.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HasShortcutExtension(std::string_view path) {
  return path.size() >= 4 && EqualsIgnoringCase(path.substr(path.size() - 4), ".url");
}

// Starts argv[0] (searched on PATH when it has no '/') in folder, detached: the intermediate
// child exits at once, so the started program never becomes a zombie of ours. Only
// async-signal-safe calls run between fork and exec.
bool Launch(const char* folder, char* const argv[]) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (fork() != 0) _exit(0);
    // Runs in the grandchild, so our own working folder does not change.
    if (folder != nullptr && chdir(folder) != 0) _exit(127);
    execvp(argv[0], argv);
    // Reached only when execvp fails; _exit ends the copy without running our exit handlers or
    // flushing our buffers twice.
    _exit(127);
  }
  // Reaps the intermediate child; a signal that interrupts the wait just repeats it.
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}
}  // namespace

bool ShellOpen(const char* folder, const char* file, const char* parameters) {
  if (file == nullptr || file[0] == '\0') return false;
  const std::string dir = folder != nullptr ? folder : "";
  const std::string path = ResolvePath(dir.empty() ? std::string(file) : dir + "\\" + file);
  if (!IsRegularFile(path)) return false;
  if (HasShortcutExtension(path)) {
    std::string address = ReadShortcutAddress(path);
    if (!IsWebAddress(address)) return false;
    char opener[] = "xdg-open";
    char* const argv[] = {opener, address.data(), nullptr};
    return Launch(nullptr, argv);
  }
  if (access(path.c_str(), X_OK) != 0) return false;
  std::error_code error;
  // Must be absolute because the child changes folder before execvp: games/setup started in games
  // would be sought as games/games/setup.
  std::string program = std::filesystem::absolute(path, error).string();
  if (error) return false;
  const std::string workingFolder = ResolvePath(dir);
  std::string argument = parameters != nullptr ? parameters : "";
  char* const withArgument[] = {program.data(), argument.data(), nullptr};
  char* const withoutArgument[] = {program.data(), nullptr};
  return Launch(workingFolder.c_str(), argument.empty() ? withoutArgument : withArgument);
}
}  // namespace platform
