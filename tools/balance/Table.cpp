/*
 * Starts copies of a program as child processes, a limited number at a time, and collects what
 * each one prints. Spawn gives a child a pipe for its stdout, RunInChildren waits for whichever
 * child finishes next, and ReadAll then empties and closes that pipe. Results are stored by the
 * position of their arguments, so the order of finishing does not matter. RunSampled builds on
 * this by laying out the runs of all starts in equal blocks and handing each block to
 * FormatSampledRow.
 */
#include "tools/balance/Table.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include "tools/balance/Samples.h"

extern char** environ;

namespace balance {
namespace {
struct Child {
  int output = -1;  // the read end of the child's stdout
  std::size_t index = 0;
};

std::vector<std::string> ChildArguments(const std::string& program, const std::vector<std::string>& args,
                                        const std::vector<std::string>& tail) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  all.insert(all.end(), tail.begin(), tail.end());
  return all;
}

// Starts the child with its stdout on a pipe; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& arguments, int& output) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  // The pointers lead into the strings of arguments, which must therefore live until posix_spawn
  // returns; the list has to end with a null pointer.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its copy of the write end, or ReadAll would never see the end of the
  // output.
  close(pipeEnds[1]);
  if (pid == -1) {
    close(pipeEnds[0]);
    return -1;
  }
  // Set only on success; from here the caller owns the read end, and ReadAll closes it.
  output = pipeEnds[0];
  return pid;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}
}  // namespace

std::vector<harness::LevelStart> TableRuns() {
  std::vector<harness::LevelStart> runs;
  for (int level = 0; level <= 10; ++level) {
    // Two difficulties and two player counts for each of 11 levels make 44 starts.
    for (int difficulty : {0, 3}) {
      for (bool two : {false, true}) runs.push_back({level, difficulty, two});
    }
  }
  return runs;
}

std::vector<std::string> StartArguments(const harness::LevelStart& start) {
  std::vector<std::string> arguments{"--level", std::to_string(start.level), "--difficulty",
                                     std::to_string(start.difficulty)};
  if (start.twoPlayers) arguments.emplace_back("--two-players");
  return arguments;
}

std::vector<std::string> RunInChildren(const std::string& program, const std::vector<std::string>& args,
                                       const std::vector<std::vector<std::string>>& tails, int jobs) {
  std::vector<std::string> outputs(tails.size());
  std::map<pid_t, Child> running;
  std::size_t next = 0;
  while (next < tails.size() || !running.empty()) {
    while (next < tails.size() && static_cast<int>(running.size()) < jobs) {
      Child child;
      child.index = next;
      const pid_t pid = Spawn(ChildArguments(program, args, tails[next]), child.output);
      if (pid == -1) {
        outputs[next] = "cannot start " + program;
      } else {
        running[pid] = child;
      }
      // Moves on after a failed start too, so it is not tried again and its slot keeps the
      // message.
      ++next;
    }
    // When no child could be started there is none to wait for.
    if (running.empty()) continue;
    // A child's one row fits the pipe, so it is read once the child is done.
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    const auto found = running.find(pid);
    if (found == running.end()) continue;
    std::string text = ReadAll(found->second.output);
    // A child ended by a signal has no exit status and counts as failed, like one that returns
    // anything but 0.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outputs[found->second.index] = ok ? text : text + " (the run failed)";
    running.erase(found);
  }
  return outputs;
}

std::vector<std::string> RunSampled(const std::string& program, const std::vector<std::string>& args,
                                    const std::vector<harness::LevelStart>& starts, std::uint32_t firstSeed,
                                    int samples, int jobs) {
  std::vector<std::vector<std::string>> tails;
  for (const harness::LevelStart& start : starts) {
    for (int sample = 0; sample < samples; ++sample) {
      std::vector<std::string> tail = StartArguments(start);
      // Each start gets the same seeds, so the summed-up rows of different starts rest on the same
      // set of seeds.
      tail.insert(tail.end(), {"--seed", std::to_string(firstSeed + static_cast<std::uint32_t>(sample))});
      tails.push_back(std::move(tail));
    }
  }
  const std::vector<std::string> outputs = RunInChildren(program, args, tails, jobs);
  std::vector<std::string> rows;
  for (std::size_t s = 0; s < starts.size(); ++s) {
    // Must match the order in which the tails were built: with 3 samples, start 2 owns outputs 6,
    // 7 and 8.
    const auto first = outputs.begin() + static_cast<std::ptrdiff_t>(s * static_cast<std::size_t>(samples));
    rows.push_back(FormatSampledRow(starts[s], {first, first + samples}));
  }
  return rows;
}
}  // namespace balance
