/*
 * Checks the automation script language from text to commands, and the comparisons its conditions
 * use. Tables pair a line with either the command it must give or the exact error it must report,
 * and parseLine is run on each with a made-up file name and line number. Whole scripts then go
 * through parseScript, to show that line numbers stay right and that one bad line voids the
 * script. The last tests call compare() directly, without the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/Compare.h"
#include "app/automation/ScriptParser.h"

namespace automation {
namespace {

// These three helpers build the expected targets. The kind is part of the target, so a path
// wrongly read as a plain name fails even when the text is the same.
Target name(std::string text) { return {Target::Kind::Name, std::move(text), std::nullopt}; }
Target path(std::string text) { return {Target::Kind::Path, std::move(text), std::nullopt}; }
// The argument is unset by default, which differs from an argument of 0:
// "@MainMenuController.OnPlay" carries none, while "@Shop.Buy(-2)" carries -2.
Target binding(std::string text, std::optional<int> arg = std::nullopt) {
  return {Target::Kind::Binding, std::move(text), arg};
}

// A script line and the one command it must parse to, including the line number.
struct GoodLine {
  std::string line;
  ScriptCommand expected;
};

TEST(ScriptParser, ParsesEachCommandForm) {
  // The leading 1 in each expected command is the line number given to parseLine below. The limits
  // themselves are allowed: 3600 seconds and 216000 frames pass, and one more of either is refused
  // in the table of bad lines. An "until" without a timeout gets 10 seconds, and true and false
  // become 1.0 and 0.0. Quotes take away special meaning: "#1" in quotes is a name and not a
  // comment, and a quoted "all" after dump is a file name. A slash still makes a path inside
  // quotes.
  const GoodLine cases[] = {
      {"frames 0", Frames{1, 0}},
      {"frames 120", Frames{1, 120}},
      {"wait 0.25", Wait{1, 0.25}},
      {"wait-game 3", WaitGame{1, 3}},
      {"wait 3600", Wait{1, kLongestWait}},
      {"frames 216000", Frames{1, kMostFrames}},
      {"until scene == 2", Until{1, {Subject::Scene, "", CompareOp::Equal, 2.0}, 10}},
      {"until fill HUD/Nos >= 0.5 timeout 2.5",
       Until{1, {Subject::Fill, "HUD/Nos", CompareOp::GreaterEqual, 0.5}, 2.5}},
      {"click Play", Click{1, name("Play")}},
      {"click \"Play Button\"", Click{1, name("Play Button")}},
      {"click \"#1\"", Click{1, name("#1")}},
      {"press HUD/NosButton", Press{1, path("HUD/NosButton")}},
      {"release \"Main Menu/Play Button\"", Release{1, path("Main Menu/Play Button")}},
      {"click @MainMenuController.OnPlay", Click{1, binding("MainMenuController.OnPlay")}},
      {"click @Shop.Buy(-2)", Click{1, binding("Shop.Buy", -2)}},
      {"drag Wheel -10 20.5", Drag{1, name("Wheel"), -10, 20.5}},
      {"key Escape", Key{1, "Escape", KeyAction::Tap}},
      {"key Space down", Key{1, "Space", KeyAction::Down}},
      {"key \"AC Back\" up", Key{1, "AC Back", KeyAction::Up}},
      {"autopilot on", Autopilot{1, true}},
      {"autopilot off", Autopilot{1, false}},
      {"screenshot shots/finish.png", Screenshot{1, "shots/finish.png"}},
      {"dump", Dump{1, false, std::nullopt}},
      {"dump all", Dump{1, true, std::nullopt}},
      {"dump all state.json", Dump{1, true, "state.json"}},
      {"dump \"all\"", Dump{1, false, "all"}},
      {"expect pref \"Total Xp\" >= 100",
       Expect{1, {Subject::Pref, "Total Xp", CompareOp::GreaterEqual, 100.0}}},
      {"expect pref Name != \"\"", Expect{1, {Subject::Pref, "Name", CompareOp::NotEqual, ""}}},
      {"expect state GPC.IsPaused == 1",
       Expect{1, {Subject::State, "GPC.IsPaused", CompareOp::Equal, 1.0}}},
      {"expect active Menu/Shop == false",
       Expect{1, {Subject::Active, "Menu/Shop", CompareOp::Equal, 0.0}}},
      {"expect text Msg == \"say \\\"hi\\\" \\\\o/\"",
       Expect{1, {Subject::Text, "Msg", CompareOp::Equal, "say \"hi\" \\o/"}}},
      {"expect timescale < 1", Expect{1, {Subject::TimeScale, "", CompareOp::Less, 1.0}}},
      {"expect audiopaused != true",
       Expect{1, {Subject::AudioPaused, "", CompareOp::NotEqual, 1.0}}},
      {"\t click  Play   # the big button", Click{1, name("Play")}},
      {"click Play#no space needed", Click{1, name("Play")}},
      {"click \"Play\"# right after a quote", Click{1, name("Play")}},
      {"quit\r", Quit{1}},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.line);
    const ParseResult result = parseLine(c.line, "t.gds", 1);
    // Comparing with an empty list, rather than asking ok(), prints the unexpected errors when a
    // case fails.
    EXPECT_EQ(result.errors, std::vector<std::string>{});
    // This has to stop the test on a mismatch, since the next line reads the first command.
    ASSERT_EQ(result.commands.size(), 1u);
    EXPECT_TRUE(result.commands[0] == c.expected);
  }
}

TEST(ScriptParser, BlankAndCommentLinesGiveNothing) {
  // Tabs and a carriage return count as blank, so an empty line from a file with Windows line ends
  // gives no error.
  for (const char* line : {"", "   ", "\t\r", "# a note", "   # indented note"}) {
    SCOPED_TRACE(line);
    const ParseResult result = parseLine(line, "t.gds", 1);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.commands.empty());
  }
}

// The message is kept without its "file:line: " prefix, which the check adds.
struct BadLine {
  std::string line;
  std::string message;
};

TEST(ScriptParser, ReportsWhatIsWrongWithALine) {
  // Words are echoed in single quotes as written, while values over a limit are printed as parsed
  // numbers, so 1e9 is reported as 1e+09. A frame count can fail in two ways: 99999999999 is not
  // accepted as a count at all, while 216001 is a count over the limit. Command words are
  // case-sensitive, and a quoted one is not recognised. Quoted numbers are refused too. "timeout"
  // belongs to until alone, so after an expect it is an unexpected word. File paths treat a
  // backslash as a separator, so "..\" is caught as "../" is.
  const BadLine cases[] = {
      {"jump", "unknown command 'jump'"},
      {"Click Play", "unknown command 'Click'"},
      {"\"click\" Play", "unknown command 'click'"},
      {"click", "click: missing target"},
      {"frames", "frames: missing count"},
      {"frames 1.5", "frames: count must be a whole number >= 0, got '1.5'"},
      {"frames -1", "frames: count must be a whole number >= 0, got '-1'"},
      {"frames 99999999999", "frames: count must be a whole number >= 0, got '99999999999'"},
      {"wait soon", "wait: seconds must be a number >= 0, got 'soon'"},
      {"wait -0.5", "wait: seconds must be a number >= 0, got '-0.5'"},
      {"wait-game inf", "wait-game: seconds must be a number >= 0, got 'inf'"},
      {"wait 1s", "wait: seconds must be a number >= 0, got '1s'"},
      {"wait \"2\"", "wait: seconds must be a number >= 0, got '2'"},
      {"wait 3601", "wait: seconds must be at most 3600, got 3601"},
      {"wait-game 1e9", "wait-game: seconds must be at most 3600, got 1e+09"},
      {"until scene == 1 timeout 86400", "until: timeout must be at most 3600, got 86400"},
      {"frames 216001", "frames: count must be at most 216000, got 216001"},
      {"drag Wheel 10", "drag: missing dy"},
      {"drag Wheel 10 nan", "drag: dy must be a number, got 'nan'"},
      {"drag Wheel 1 2 3", "drag: unexpected '3'"},
      {"quit now", "quit: unexpected 'now'"},
      {"key", "key: missing key name"},
      {"key A hold", "key: expected down, up or tap, got 'hold'"},
      {"key Flurb", "key: no key named 'Flurb'"},
      {"key \"Left  Shift\"", "key: no key named 'Left  Shift'"},
      {"autopilot", "autopilot: missing on or off"},
      {"autopilot yes", "autopilot: expected on or off, got 'yes'"},
      // Quoting and words
      {"click \"Play", "unterminated quote"},
      {"click \"Play\\\"", "unterminated quote"},
      {"click \"a\\n\"", "unknown escape '\\n' (only \\\" and \\\\)"},
      {"click \"a\"b", "expected a space after the closing quote"},
      {"click a\"b\"", "a quote may only start a word"},
      // Targets
      {"click \"\"", "click: empty object name"},
      {"click /HUD", "click: path has an empty part: '/HUD'"},
      {"press HUD//Nos", "press: path has an empty part: 'HUD//Nos'"},
      {"click @Foo", "click: expected @Class.Operation, got '@Foo'"},
      {"click @A.", "click: expected @Class.Operation, got '@A.'"},
      {"click @A.B.C", "click: expected @Class.Operation, got '@A.B.C'"},
      {"click @A.B(x)", "click: binding argument must be a whole number, got '@A.B(x)'"},
      {"click @A.B()", "click: binding argument must be a whole number, got '@A.B()'"},
      {"click @A.B(1", "click: missing ')' in '@A.B(1'"},
      // Conditions
      {"expect", "expect: missing condition"},
      {"expect speed > 3",
       "expect: unknown subject 'speed' (pref, state, active, text, fill, scene, timescale, "
       "audiopaused, opened, shared, colour)"},
      {"expect scene = 2", "expect: bad operator '=' (==, !=, <, <=, >, >=)"},
      {"expect scene", "expect: missing operator"},
      {"expect scene ==", "expect: missing value"},
      {"expect pref", "expect: missing preference key"},
      {"expect state GPC == 1", "expect: state needs Class.field, got 'GPC'"},
      {"expect active Menu/ == true", "expect: path has an empty part: 'Menu/'"},
      {"expect text Lap == 3", "expect: text compares with quoted text, got '3'"},
      {"expect fill Bar == \"full\"", "expect: fill compares with a number, got \"full\""},
      {"expect pref Name < \"b\"", "expect: quoted text compares only with == or !="},
      {"expect fill Bar == true", "expect: fill compares with a number, got 'true'"},
      {"expect pref Name == Bob", "expect: value must be a number or quoted text, got 'Bob'"},
      {"expect scene == 1 timeout 3", "expect: unexpected 'timeout'"},
      {"until scene == 1 timeout", "until: missing timeout"},
      {"until scene == 1 timeout -1", "until: timeout must be a number >= 0, got '-1'"},
      {"until scene == 1 after 3", "until: unexpected 'after'"},
      // Files stay inside the working folder
      {"screenshot", "screenshot: missing file"},
      {"screenshot /etc/passwd",
       "screenshot: file must be a relative path inside the working folder, got '/etc/passwd'"},
      {"dump ../state.json",
       "dump: file must be a relative path inside the working folder, got '../state.json'"},
      {"dump all out/..\\..\\x",
       "dump: file must be a relative path inside the working folder, got 'out/..\\..\\x'"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    const ParseResult result = parseLine(c.line, "bad.gds", 7);
    EXPECT_TRUE(result.commands.empty());
    // The list must hold exactly one entry, so a line that stops at its first fault must not
    // report follow-on errors.
    EXPECT_EQ(result.errors, std::vector<std::string>{"bad.gds:7: " + c.message});
  }
}

TEST(ScriptParser, ScriptKeepsLineNumbersAcrossCommentsAndBlankLines) {
  // The text starts with a UTF-8 byte order mark, mixes Windows and Unix line ends, and has no
  // newline after the last line. The mark must be skipped, or the first line would not begin with
  // "#" and would be read as a command.
  const std::string script =
      "\xEF\xBB\xBF# start the race\r\n"
      "click Play\r\n"
      "\r\n"
      "until scene == 2 timeout 5\n"
      "  # finish\n"
      "quit";
  const ParseResult result = parseScript(script, "race.gds");
  // The message is built only when the check fails, so front() is not called on the empty error
  // list of a good script.
  ASSERT_TRUE(result.ok()) << result.errors.front();
  ASSERT_EQ(result.commands.size(), 3u);
  EXPECT_TRUE((result.commands[0] == ScriptCommand{Click{2, name("Play")}}));
  EXPECT_EQ(lineOf(result.commands[1]), 4);
  EXPECT_EQ(lineOf(result.commands[2]), 6);
}

TEST(ScriptParser, AnyBadLineReportsEveryErrorAndKeepsNoCommands) {
  const ParseResult result = parseScript(
      "click Play\n"
      "wait 1\n"
      "jump\n"
      "expect scene == 2\n"
      "frames x\n"
      "quit\n",
      "race.gds");
  // The good lines are dropped as well, so a caller cannot run half of a broken script.
  EXPECT_TRUE(result.commands.empty());
  // Errors come in script order, each with its own line number.
  EXPECT_EQ(result.errors, (std::vector<std::string>{
                               "race.gds:3: unknown command 'jump'",
                               "race.gds:5: frames: count must be a whole number >= 0, got 'x'",
                           }));
}

// No commands is not an error: ok() depends on the errors, not on whether there is anything to
// run.
TEST(ScriptParser, EmptyScriptIsValidAndDoesNothing) {
  const ParseResult result = parseScript("", "empty.gds");
  EXPECT_TRUE(result.ok());
  EXPECT_TRUE(result.commands.empty());
}

// One numeric comparison, read left to right, and whether it must hold.
struct Comparison {
  double left;
  CompareOp op;
  double right;
  bool holds;
};

TEST(Compare, NumbersCompareAsDoubles) {
  // Equality has no tolerance: 1 and 1.0000001 differ. The pairs of 2 with 2 separate the strict
  // operators from those that include equality, and negative zero equals zero as usual for
  // floating point.
  const Comparison cases[] = {
      {1, CompareOp::Equal, 1, true},         {1, CompareOp::Equal, 1.0000001, false},
      {1, CompareOp::NotEqual, 2, true},      {1, CompareOp::Less, 2, true},
      {2, CompareOp::Less, 2, false},         {2, CompareOp::LessEqual, 2, true},
      {3, CompareOp::Greater, 2, true},       {2, CompareOp::Greater, 2, false},
      {2, CompareOp::GreaterEqual, 2, true},  {-0.0, CompareOp::Equal, 0.0, true},
  };
  for (const Comparison& c : cases) {
    // CompareOp does not convert to a number by itself, so it is cast to be shown in the trace.
    SCOPED_TRACE(testing::Message() << c.left << " op" << static_cast<int>(c.op) << " " << c.right);
    EXPECT_EQ(compare(c.left, c.op, c.right), c.holds);
  }
}

TEST(Compare, TextIsOnlyEqualOrNot) {
  // Text is compared exactly, including case: "Race" is not "race".
  EXPECT_TRUE(compare("Race", CompareOp::Equal, "Race"));
  EXPECT_FALSE(compare("Race", CompareOp::Equal, "race"));
  EXPECT_TRUE(compare("Race", CompareOp::NotEqual, "Menu"));
  // Ordering operators give false for text even where the alphabet would agree, as with "a" before
  // "b". The parser already refuses such a condition for quoted text; this pins the result when
  // compare() is called directly.
  EXPECT_FALSE(compare("a", CompareOp::Less, "b"));
  EXPECT_FALSE(compare("b", CompareOp::GreaterEqual, "a"));
}

}  // namespace
}  // namespace automation
