// The benchmark program: runs every registered benchmark (or those named on
// the command line) and ends its output with one `NAME: VALUE UNIT` line per
// figure, so scripts can read the figures from the tail.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BareGlContext.h"
#include "bench/BenchFigures.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  // The yardstick of drawn memory: a process with a window's GL context and nothing else.
  if (argc == 2 && std::string(argv[1]) == "--bare-gl-context") return drawWithABareGlContext();
  // As the game runs unless asked to say more: what a race logs along the way is not its cost.
  engine::Log::setMinimumLevel(engine::LogLevel::Warning);
  std::vector<RegisteredBench> benches = benchRegistry();
  // Registration order follows link order; sorting keeps the output stable.
  std::sort(benches.begin(), benches.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

  std::vector<std::string> wanted(argv + 1, argv + argc);
  for (const std::string& name : wanted) {
    if (std::none_of(benches.begin(), benches.end(), [&](const auto& b) { return b.name == name; })) {
      std::fprintf(stderr, "unknown benchmark '%s'; known:", name.c_str());
      for (const auto& b : benches) std::fprintf(stderr, " %s", b.name.c_str());
      std::fprintf(stderr, "\n");
      return 2;
    }
  }

  std::vector<BenchFigure> figures;
  for (const auto& bench : benches) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), bench.name) == wanted.end()) continue;
    std::printf("running %s\n", bench.name.c_str());
    std::fflush(stdout);
    bench.run(figures);
  }
  for (const BenchFigure& f : figures) std::printf("%s: %.3f %s\n", f.name.c_str(), f.value, f.unit.c_str());
  return 0;
}
