/*
 * Starts copies of this program with their standard output on pipes, and uses a single poll loop
 * to collect what they print. A child holds its place among the running ones until its pipe
 * reaches end of file; then its exit code is collected and the next argument list can start.
 * Results are stored by argument index, so the order in which children end does not matter.
 */
#include "trials/ChildRuns.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace trials {
namespace {

// The program itself, whatever name or folder it was started by.
constexpr const char* kSelf = "/proc/self/exe";
constexpr int kMostJobs = 8;

struct Running {
  size_t index;
  pid_t pid;
  int pipe;  // read end of the child's standard output
};

bool spawn(const std::vector<std::string>& arguments, Running& child) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  std::vector<char*> argv;
  std::string name = "gravadrome";
  argv.push_back(name.data());
  // argv needs writable strings, and these copies have to live until posix_spawn returns.
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int failed = posix_spawn(&child.pid, kSelf, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or read would never report end of file. Doing so before
  // the next spawn also keeps later children from inheriting it.
  close(ends[1]);
  if (failed) {
    close(ends[0]);
    return false;
  }
  child.pipe = ends[0];
  return true;
}

int exitCodeOf(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A child ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int ChildRuns::defaultJobs() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1 job.
  return std::clamp(cores, 1, kMostJobs);
}

std::optional<std::vector<ChildRun>> ChildRuns::run(const std::vector<std::vector<std::string>>& argumentLists,
                                                    int jobs) {
  if (access(kSelf, X_OK) != 0) return std::nullopt;
  std::vector<ChildRun> results(argumentLists.size());
  std::vector<Running> running;
  size_t next = 0;
  bool spawnFailed = false;
  while (next < argumentLists.size() || !running.empty()) {
    // After a failed start nothing new is launched, but the outer loop goes on until the children
    // already running have been read and waited for.
    while (!spawnFailed && next < argumentLists.size() && static_cast<int>(running.size()) < std::max(1, jobs)) {
      Running child{next, -1, -1};
      if (!spawn(argumentLists[next], child)) {
        spawnFailed = true;
        break;
      }
      running.push_back(child);
      ++next;
    }
    if (running.empty()) break;
    std::vector<pollfd> watched;
    for (const Running& child : running) watched.push_back({child.pipe, POLLIN, 0});
    if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) break;
    // Backwards, because erasing entry i shifts only the entries after it, which are done, so
    // watched[i] and running[i] still mean the same child.
    for (size_t i = watched.size(); i-- > 0;) {
      if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      // One read per child and round; whatever is left in the pipe makes the next poll return at
      // once.
      const ssize_t got = read(running[i].pipe, buffer, sizeof buffer);
      if (got > 0) {
        results[running[i].index].output.append(buffer, static_cast<size_t>(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      close(running[i].pipe);
      results[running[i].index].exitCode = exitCodeOf(running[i].pid);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // A child that could not be started leaves the rest undone: the caller does all of it itself.
  if (spawnFailed) return std::nullopt;
  return results;
}

}  // namespace trials
