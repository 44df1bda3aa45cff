/*
 * Turns the argument list into an Options value and holds the help text that goes with it.
 * parseOptions walks the arguments once, left to right; a branch that takes a value pulls it
 * through a local lambda that moves the index on, and numbers go through parseNumber and a range
 * check. Rules between options wait until the walk is over, so for them the order on the command
 * line does not matter. The first problem met ends the parse with a message in error and an empty
 * result.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace {

// Accepts the text only when the whole of it is one number that fits T. from_chars stops at the
// first character it cannot use, so "12x" leaves ptr short of end and fails; empty text, a leading
// space or a leading '+' fails too, and an overflow comes back in ec. On failure out keeps its old
// value.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// The raw string is shown exactly as typed, line breaks and indents included. Defaults and ranges
// are written out by hand, so a change to an initialiser in Options (1/60 s is the 0.016667 here,
// 20 the races per level) or to a limit in parseOptions has to be repeated in this text.
std::string usageText() {
  return R"(Usage: gravadrome [options]

Runs the game in a window. With --headless it runs with no window and no
audio device on a virtual clock, as fast as it can, for tests and tools.

Options:
  --help               show this text and exit
  --headless           no window, no audio device; a fixed frame time
  --frame-time S       headless: seconds per frame (default 0.016667)
  --frames N           stop after N frames
  --seed N             seed of the random source (default: 1 headless, random in a window)
  --settings FILE      settings file (JSON); built-in defaults otherwise
  --prefs-dir DIR      folder of the saved progress (default: the per-user preference folder)
  --script FILE        run an automation script ("-" reads commands from standard input)
  --frame-stats FILE   when the run ends, write every frame's time, its median, 95th
                       percentile and worst, and the draw calls to FILE (JSON)
  --level N            start straight in the race on level N (counted from 1)
  --vehicle V          with car V (0..3; default 0)
  --monkey N           headless: play N random events from the splash on, checking after
                       each that no coins, stars or colours are lost or made up (exit 1 if so)
  --soak N             headless: race N times through the menu on autopilot, every level
                       and car in turn, checking that loads leave nothing behind and
                       that resident memory settles (exit 1 if not)
  --replay FILE        play a recorded race (the last race and each level's best run
                       are kept in the preference folder's "replays" folder)
  --verify             with --headless --replay: re-simulate the race to its end and
                       check it ends exactly as recorded (exit 0 if so, 1 if not)
  --car-test           measure every car headless (0-100 km/h, top speed, braking,
                       grip) and print the table the garage's bars come from
  --verify-levels [N...]
                       the level gate: computer drivers in every player car drive
                       each level (all of them when no N is given) from the start
                       and from every checkpoint; prints a table per level
  --balance [N...]     races of the autopilot against the two opponents on each
                       level, one per seed; prints first places and finishes
  --seeds N            --balance: races per level (default 20)
  --level-pictures DIR [N...]
                       draw each level seen from above through the mini-map's
                       camera into DIR/levelNN.png (offscreen, no display needed)
  --jobs N             level tools: levels run side by side in N processes
                       (default: one per core, at most 8)
  --verbose            log information lines too, not only warnings and errors

Exit codes: 0 success, 1 a script expectation failed (or a level failed the
gate, or a verified replay ended otherwise than recorded), 2 bad command line,
settings file, script, level file or recording (damaged, or made by another
version of the game or on a level changed since).
)";
}

// --help does not cut the parse short: it sets a flag, and a bad option after it still fails the
// whole command line. On success error is left as the caller passed it, so the result, not the
// text, tells the two apart.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Fetches the argument after the current option and steps i onto it, so the loop's own ++i
    // then passes over it. The argument is taken as it stands, even with a leading '-', which is
    // what lets "--script -" and a negative number reach their own checks. The pointer refers into
    // args and stays valid because args is not changed here.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--level" || arg == "--vehicle") {
      const std::string* v = value(arg == "--level" ? "a level number" : "a car number");
      if (!v) return std::nullopt;
      int number = 0;
      const bool isLevel = arg == "--level";
      // Levels count from 1 and cars from 0, so "--level 0" is refused while "--vehicle 0" is a
      // proper choice. The 99 is just the parser's bound; whether such a level exists is not
      // looked up here.
      if (!parseNumber(*v, number) || number < (isLevel ? 1 : 0) || number > (isLevel ? 99 : 3)) {
        error = "option " + arg + ": '" + *v + (isLevel ? "' is not a level number" : "' is not a car from 0 to 3");
        return std::nullopt;
      }
      (isLevel ? options.level : options.vehicle) = number;
    } else if (arg == "--replay") {
      const std::string* v = value("a recording");
      if (!v) return std::nullopt;
      options.replay = *v;
    } else if (arg == "--verify") {
      options.verifyReplay = true;
    } else if (arg == "--car-test") {
      options.carTest = true;
    } else if (arg == "--verify-levels" || arg == "--balance" || arg == "--level-pictures") {
      // The folder has to be taken before the list of levels: in "--level-pictures out 3 4" the
      // first argument is the folder and the list becomes 3 and 4.
      if (arg == "--level-pictures") {
        const std::string* v = value("a folder");
        if (!v) return std::nullopt;
        options.levelPictures = *v;
      }
      std::vector<int> numbers;
      // The level numbers that follow, up to the next option.
      while (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
        int number = 0;
        if (!parseNumber(args[i + 1], number) || number < 1 || number > 99) {
          error = "option " + arg + ": '" + args[i + 1] + "' is not a level number";
          return std::nullopt;
        }
        numbers.push_back(number);
        ++i;
      }
      if (arg == "--level-pictures")
        options.pictureLevels = std::move(numbers);
      else
        (arg == "--balance" ? options.balance : options.verifyLevels) = std::move(numbers);
    } else if (arg == "--seeds" || arg == "--jobs") {
      const std::string* v = value(arg == "--seeds" ? "a number of races" : "a number of processes");
      if (!v) return std::nullopt;
      int number = 0;
      if (!parseNumber(*v, number) || number < 1 || number > 1000) {
        error = "option " + arg + ": '" + *v + "' is not a whole number from 1 to 1000";
        return std::nullopt;
      }
      if (arg == "--seeds")
        options.seeds = number;
      else
        options.jobs = number;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frame-time") {
      const std::string* v = value("a number of seconds");
      if (!v) return std::nullopt;
      double seconds = 0;
      // from_chars also reads "nan" and "inf" as doubles. A NaN compares false with both bounds
      // and would slip through them, so isfinite has to be asked as well. Exactly 1 is allowed, 0
      // is not.
      if (!parseNumber(*v, seconds) || !std::isfinite(seconds) || seconds <= 0 || seconds > 1) {
        error = "option --frame-time: '" + *v + "' is not a number of seconds between 0 and 1";
        return std::nullopt;
      }
      options.frameTime = seconds;
    } else if (arg == "--monkey") {
      const std::string* v = value("a number of events");
      if (!v) return std::nullopt;
      long events = 0;
      // Zero is refused here and for --soak, unlike --frames, where 0 is a valid count.
      if (!parseNumber(*v, events) || events < 1) {
        error = "option --monkey: '" + *v + "' is not a whole number of events";
        return std::nullopt;
      }
      options.monkey = events;
    } else if (arg == "--soak") {
      const std::string* v = value("a number of races");
      if (!v) return std::nullopt;
      int races = 0;
      if (!parseNumber(*v, races) || races < 1) {
        error = "option --soak: '" + *v + "' is not a whole number of races";
        return std::nullopt;
      }
      options.soak = races;
    } else if (arg == "--frames") {
      const std::string* v = value("a number of frames");
      if (!v) return std::nullopt;
      long frames = 0;
      if (!parseNumber(*v, frames) || frames < 0) {
        error = "option --frames: '" + *v + "' is not a whole number of frames";
        return std::nullopt;
      }
      options.frames = frames;
    } else if (arg == "--seed") {
      const std::string* v = value("a whole number");
      if (!v) return std::nullopt;
      uint64_t seed = 0;
      // No range check is needed: every uint64_t is a valid seed, and from_chars takes no minus
      // sign for an unsigned type, so "-1" fails instead of wrapping round to a huge number.
      if (!parseNumber(*v, seed)) {
        error = "option --seed: '" + *v + "' is not a whole number";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--settings") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      options.settingsFile = *v;
    } else if (arg == "--prefs-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      options.prefsDir = *v;
    } else if (arg == "--frame-stats") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      options.frameStats = *v;
    } else if (arg == "--script") {
      const std::string* v = value("a file, or - for standard input");
      if (!v) return std::nullopt;
      // A lone "-" sets a flag instead of a path, so the checks below have to ask for both forms
      // of a script.
      if (*v == "-")
        options.scriptFromStdin = true;
      else
        options.script = *v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  // These tests ask whether an optional holds a value, not what the value is. They stand after the
  // loop because --headless may come later on the line than --monkey.
  if (options.monkey && (!options.headless || options.script || options.scriptFromStdin || options.level)) {
    error = "option --monkey needs --headless, and plays from the splash without a script or --level";
    return std::nullopt;
  }
  if (options.soak && (!options.headless || options.script || options.scriptFromStdin || options.level ||
                       options.monkey)) {
    error = "option --soak needs --headless, and races from the splash without a script, --level or --monkey";
    return std::nullopt;
  }
  // A script is not ruled out here: --replay and --script may be given together.
  if (options.replay && (options.level || options.monkey || options.soak)) {
    error = "option --replay plays the race it recorded, without --level, --monkey or --soak";
    return std::nullopt;
  }
  if (options.verifyReplay && (!options.headless || !options.replay)) {
    error = "option --verify needs --headless and --replay FILE";
    return std::nullopt;
  }
  // The car is tested for presence, so an explicit "--vehicle 0" without a level is refused too,
  // although 0 is the default car.
  if (options.vehicle && !options.level) {
    error = "option --vehicle needs --level N as well";
    return std::nullopt;
  }
  return options;
}
