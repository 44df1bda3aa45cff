/*
 * Forks one child for each run before waiting on any, then reaps them in whatever order they end.
 * A map from pid to index puts each child's exit code, wall time and peak memory at its run's
 * place in the results.
 */
#include "bench/GameProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

pid_t start(const ProcessRun& run) {
  std::filesystem::create_directories(run.workingFolder);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: only async-signal-safe work until exec, then the program.
  if (chdir(run.workingFolder.c_str()) != 0) _exit(127);
  // What it prints stays in its folder, for a look when a figure is missing.
  const int log = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close(log);
  }
  // putenv keeps the pointer instead of copying, which works because the run's strings live on in
  // the child until exec.
  for (const std::string& entry : run.environment) putenv(const_cast<char*>(entry.c_str()));
  std::vector<char*> argv;
  for (const std::string& a : run.command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // execv searches no PATH, and a relative program name is resolved from the working folder
  // entered above. It returns only on failure, and the child then ends with 127.
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

std::vector<ProcessResult> runProcesses(const std::vector<ProcessRun>& runs) {
  std::vector<ProcessResult> results(runs.size());
  std::map<pid_t, size_t> running;
  const Clock::time_point began = Clock::now();
  for (size_t i = 0; i < runs.size(); ++i)
    if (const pid_t pid = start(runs[i]); pid > 0) running[pid] = i;
  while (!running.empty()) {
    int status = 0;
    rusage usage{};
    const pid_t pid = wait4(-1, &status, 0, &usage);
    if (pid < 0) break;
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    ProcessResult& result = results[it->second];
    // The clock started before the first fork, so in a batch this includes the time spent starting
    // the others.
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    running.erase(it);
  }
  return results;
}

ProcessResult runProcess(const ProcessRun& run) { return runProcesses({run}).front(); }

std::string gameBinary() { return GD_GAME_BINARY; }

std::string thisProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// mkdtemp replaces the six X's in place, so the pattern then holds the new folder's name.
std::filesystem::path freshFolder(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / stem;
  return pattern;
}
