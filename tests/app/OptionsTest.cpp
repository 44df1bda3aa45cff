/*
 * Checks parseOptions on its own, without starting a game. Good command lines must give an options
 * value with the right fields set, and bad ones must give none and fill the error text. Some
 * options depend on others, so the bad cases cover wrong combinations as well as missing and
 * malformed values.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsEveryOption) {
  std::string error;
  const auto options = parseOptions({"--headless", "--frame-time", "0.02", "--frames", "120", "--seed", "7",
                                     "--settings", "s.json", "--prefs-dir", "p", "--script", "a.gds",
                                     "--frame-stats", "f.json"},
                                    error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_DOUBLE_EQ(options->frameTime, 0.02);
  EXPECT_EQ(options->frames, 120);
  EXPECT_EQ(options->seed, 7u);
  EXPECT_EQ(options->settingsFile, "s.json");
  EXPECT_EQ(options->prefsDir, "p");
  EXPECT_EQ(options->script, "a.gds");
  EXPECT_EQ(options->frameStats, "f.json");
  // A named script file leaves this off; only the "-" below turns it on.
  EXPECT_FALSE(options->scriptFromStdin);

  // A lone "-" is taken as the value of --script, not as an unknown option.
  const auto stdinScript = parseOptions({"--script", "-"}, error);
  ASSERT_TRUE(stdinScript);
  EXPECT_TRUE(stdinScript->scriptFromStdin);

  // --verify is accepted here because both options it depends on, --headless and --replay, are
  // present.
  const auto verified = parseOptions({"--headless", "--replay", "r.gdrace", "--verify"}, error);
  ASSERT_TRUE(verified) << error;
  EXPECT_EQ(verified->replay, "r.gdrace");
  EXPECT_TRUE(verified->verifyReplay);
}

TEST(Options, TheLevelToolsTakeTheLevelsUpToTheNextOption) {
  std::string error;
  const auto some = parseOptions({"--verify-levels", "2", "11", "--jobs", "3"}, error);
  ASSERT_TRUE(some) << error;
  // The list ends at "--jobs", so the 3 after it counts jobs and is not a third level. The extra
  // parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(some->verifyLevels, (std::vector<int>{2, 11}));
  EXPECT_EQ(some->jobs, 3);
  EXPECT_FALSE(some->balance);

  const auto all = parseOptions({"--balance", "--seeds", "5"}, error);
  ASSERT_TRUE(all) << error;
  // Three states are told apart: an option not given is unset, as balance is above; given without
  // levels it holds an empty list; given with levels it holds those numbers.
  EXPECT_EQ(all->balance, std::vector<int>{});
  EXPECT_EQ(all->seeds, 5);
  EXPECT_FALSE(all->jobs);
}

TEST(Options, BadOptionsNameThemselves) {
  // Cases for one fault supply whatever else the option needs. "--vehicle 4" comes with a level,
  // so only its range is wrong, and "--monkey 0" comes with --headless, so only its count is.
  // "12x" shows that a number must fill the whole word, and "nan" that a value which parses as a
  // number can still be refused.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--frames"}, "option --frames needs a number of frames"},
      {{"--frames", "-3"}, "option --frames: '-3' is not a whole number of frames"},
      {{"--frames", "12x"}, "option --frames: '12x' is not a whole number of frames"},
      {{"--frame-time", "0"}, "option --frame-time: '0' is not a number of seconds between 0 and 1"},
      {{"--frame-time", "nan"}, "option --frame-time: 'nan' is not a number of seconds between 0 and 1"},
      {{"--seed", "abc"}, "option --seed: 'abc' is not a whole number"},
      {{"--settings"}, "option --settings needs a file"},
      {{"--level", "0"}, "option --level: '0' is not a level number"},
      {{"--level", "1", "--vehicle", "4"}, "option --vehicle: '4' is not a car from 0 to 3"},
      {{"--vehicle", "2"}, "option --vehicle needs --level N as well"},
      {{"--headless", "--monkey", "0"}, "option --monkey: '0' is not a whole number of events"},
      {{"--monkey", "10"}, "option --monkey needs --headless, and plays from the splash without a script or --level"},
      {{"--headless", "--monkey", "10", "--level", "1"},
       "option --monkey needs --headless, and plays from the splash without a script or --level"},
      {{"--verify-levels", "3", "x"}, "option --verify-levels: 'x' is not a level number"},
      {{"--balance", "100"}, "option --balance: '100' is not a level number"},
      {{"--jobs", "0"}, "option --jobs: '0' is not a whole number from 1 to 1000"},
      {{"--seeds"}, "option --seeds needs a number of races"},
      {{"--headless", "--soak", "-1"}, "option --soak: '-1' is not a whole number of races"},
      {{"--soak", "30"}, "option --soak needs --headless, and races from the splash without a script, --level or --monkey"},
      {{"--headless", "--soak", "30", "--script", "a.gds"},
       "option --soak needs --headless, and races from the splash without a script, --level or --monkey"},
      {{"--replay"}, "option --replay needs a recording"},
      {{"--replay", "a.gdrace", "--level", "2"},
       "option --replay plays the race it recorded, without --level, --monkey or --soak"},
      {{"--replay", "a.gdrace", "--verify"}, "option --verify needs --headless and --replay FILE"},
      {{"--headless", "--verify"}, "option --verify needs --headless and --replay FILE"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case keeps an earlier message from passing for this one.
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, error)) << c.args.front();
    // The whole text is compared, so rewording a message in the parser means changing it here too.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
