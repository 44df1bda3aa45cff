#pragma once
// The command line of the game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool help = false;
  bool headless = false;
  double frameTime = 1.0 / 60.0;  // headless only: the virtual clock's step per frame
  std::optional<uint64_t> seed;
  std::optional<long> frames;
  std::optional<std::filesystem::path> settingsFile;
  std::optional<std::filesystem::path> prefsDir;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> frameStats;  // written when the run ends
  bool scriptFromStdin = false;  // "--script -"
  // Straight into the race: a level counted from 1 and a car 0..3.
  std::optional<int> level;
  std::optional<int> vehicle;
  std::optional<long> monkey;    // headless: this many random events, checking the saved progress after each
  std::optional<int> soak;       // headless: this many autopilot races through the menu, counting what loads leave
  // A recorded race played instead of the devices; with --verify (headless)
  // re-simulated to its end and its end state checked against the recorded one.
  std::optional<std::filesystem::path> replay;
  bool verifyReplay = false;
  bool carTest = false;          // measure every car headless, print the table, exit
  // The level tools, each on the levels listed (every level when none is).
  std::optional<std::vector<int>> verifyLevels;  // the level gate
  std::optional<std::vector<int>> balance;       // autopilot races against the opponents
  int seeds = 20;                                // --balance: races per level
  std::optional<std::filesystem::path> levelPictures;  // the folder for each level's picture from above
  std::vector<int> pictureLevels;                      // which levels (every level when empty)
  std::optional<int> jobs;                       // processes side by side; one per core by default
  bool verbose = false;          // info lines of the log too, not only warnings and errors
};

// Parses argv. On a bad option returns nothing and fills `error` with one
// line naming the option.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

std::string usageText();
