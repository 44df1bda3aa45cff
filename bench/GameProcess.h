#pragma once
// Runs programs as a player or a tool would, one process each, and reads the
// system's own account of them: wall time and peak resident memory. The
// game's figures come from the game binary itself, not from a copy of its
// loop inside the benchmark.
#include <filesystem>
#include <string>
#include <vector>

struct ProcessRun {
  std::vector<std::string> command;     // the program, then its arguments
  std::filesystem::path workingFolder;  // made if missing; what it prints goes to output.txt there
  std::vector<std::string> environment;  // NAME=VALUE, on top of the benchmark's own
};

struct ProcessResult {
  int exitCode = -1;  // -1 when it could not start or did not exit normally
  double wallSeconds = 0.0;
  double peakMiB = 0.0;
};

// Starts them all at once and waits for every one; results in the same order.
std::vector<ProcessResult> runProcesses(const std::vector<ProcessRun>& runs);
ProcessResult runProcess(const ProcessRun& run);

// The game binary built beside this benchmark, and the benchmark's own.
std::string gameBinary();
std::string thisProgram();
// A fresh folder under the system's temporary folder.
std::filesystem::path freshFolder(const std::string& stem);
