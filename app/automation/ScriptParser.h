#pragma once
// Turns automation script text into commands, checking everything that can be
// checked without the game running, so a bad script fails before it starts.
//
// Choices the command list leaves open:
// - A target or path is classified by its text, quoted or not: "@..." is a
//   binding, text with '/' a path (no empty parts), anything else a name.
// - Numbers are bare words; a quoted "5" is text. inf and nan are refused.
// - Conditions on text, opened, shared and colour ("#rrggbb", a drawn object's
//   first material) take quoted text; on scene, fill and timescale a number;
//   on active and audiopaused a number or true/false (read as 1/0); pref and state
//   take either, checked against the live value at run time. Quoted text
//   compares only with == and !=.
// - screenshot and dump files must be relative paths without "..": scripts
//   travel with bug reports, and one must not overwrite files elsewhere.
// - `dump "all"` writes to a file named all; bare `all` is the keyword.
// - Waits are bounded (kLongestWait, kMostFrames) and key names must be keys
//   SDL knows, so a script cannot hang a run or fail late on a typing slip.
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/ScriptCommand.h"

namespace automation {

// The longest a wait, wait-game or until's timeout may ask for, in seconds,
// and the most frames one frames command may let run (an hour at 60 a second).
inline constexpr double kLongestWait = 3600;
inline constexpr int kMostFrames = 216000;

struct ParseResult {
  std::vector<ScriptCommand> commands;  // empty whenever there are errors
  std::vector<std::string> errors;      // "FILE:LINE: message", in line order
  bool ok() const { return errors.empty(); }
};

// Parses a whole script: every line is checked and every error reported, and
// any error leaves no commands, so a script never runs half-way.
ParseResult parseScript(std::string_view text, std::string_view fileName);

// Parses one line, for commands typed on standard input. A blank or comment
// line gives neither a command nor an error.
ParseResult parseLine(std::string_view line, std::string_view fileName, int lineNumber);

}  // namespace automation
