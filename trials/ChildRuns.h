#pragma once
// Runs this very program again as child processes, at most `jobs` at a time,
// each with its own arguments, and gathers what each prints on standard
// output; their standard error stays the parent's. The level tools spread
// their levels over the machine's cores this way: the game keeps class-wide
// state, so one race per process is the way to run races side by side.
#include <optional>
#include <string>
#include <vector>

namespace trials {

struct ChildRun {
  int exitCode = -1;  // -1 when the child did not end normally
  std::string output;
};

class ChildRuns {
 public:
  // Nothing when this program cannot be started again (no /proc, say): the
  // caller then does the work itself. Results come in the order of `argumentLists`.
  static std::optional<std::vector<ChildRun>> run(const std::vector<std::vector<std::string>>& argumentLists,
                                                  int jobs);
  // The cores of this machine, at most 8, so a run leaves room for others.
  static int defaultJobs();
};

}  // namespace trials
