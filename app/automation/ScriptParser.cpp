/*
 * Turns script text into typed commands, or into error messages that carry the file name and line
 * number. A line is cut into tokens, its first word is looked up in kCommands, and the entry found
 * there pulls its operands one by one from an Arguments cursor over the same tokens. Helpers
 * reject a bad line by throwing LineError, which parseLine catches, so parseScript can go on and
 * check the remaining lines. Operand parsers consume words as they run, so the order of calls must
 * match the order of words on the line.
 */
#include "app/automation/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <type_traits>
#include <utility>

#include "platform/input/KeyNames.h"

namespace automation {
namespace {

// Thrown while parsing one line; parseLine adds the file and line number.
struct LineError {
  std::string message;
};

// The quoted flag has to travel with the text, because the grammar treats bare all and "all", or 5
// and "5", differently.
struct Token {
  std::string text;
  bool quoted = false;
};

// Lines are split on '\n' alone, so '\r' counts as space here; otherwise it would stick to the
// last word of each line in a CRLF file.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into bare words and quoted text, dropping a trailing comment.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    // A '#' also ends a bare word: `frames 5#note` gives frames and 5. Text that contains '#',
    // such as a colour, therefore has to be quoted.
    if (i == line.size() || line[i] == '#') return tokens;
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      ++i;
      while (true) {
        // Quoted text cannot run on to the next line, since the tokenizer sees only one line at a
        // time.
        if (i == line.size()) throw LineError{"unterminated quote"};
        char c = line[i++];
        if (c == '"') break;
        if (c == '\\') {
          if (i == line.size()) throw LineError{"unterminated quote"};
          c = line[i++];
          if (c != '"' && c != '\\')
            throw LineError{std::string("unknown escape '\\") + c + "' (only \\\" and \\\\)"};
        }
        token.text += c;
      }
      // Refuses `"a"b` rather than reading it as two words. A comment may still follow the quote
      // directly.
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
        throw LineError{"expected a space after the closing quote"};
    } else {
      while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') throw LineError{"a quote may only start a word"};
        token.text += line[i++];
      }
    }
    // An empty pair of quotes arrives here too and yields an empty token, which is why later
    // checks test for empty text. A bare word has at least one character.
    tokens.push_back(std::move(token));
  }
}

// The words after the command name, read front to back.
class Arguments {
 public:
  // Keeps a view and a reference, not copies, so the command name and the token vector must
  // outlive this object. parseCommand holds both for long enough.
  Arguments(std::string_view command, const std::vector<Token>& tokens)
      : command_(command), tokens_(tokens) {}

  // The reference points into the token vector, so it stays valid after later words are taken.
  const Token& take(std::string_view what) {
    if (next_ == tokens_.size()) fail("missing " + std::string(what));
    return tokens_[next_++];
  }
  // Takes the next word only if it is this bare keyword.
  bool takeKeyword(std::string_view keyword) {
    // When the word doesn't match, the cursor stays put, so callers can try one keyword after
    // another and then take the word as something else.
    if (empty() || tokens_[next_].quoted || tokens_[next_].text != keyword) return false;
    ++next_;
    return true;
  }
  bool empty() const { return next_ == tokens_.size(); }
  // Catches words no operand parser wanted: `quit now` fails with "quit: unexpected 'now'".
  void finish() const {
    if (!empty()) fail("unexpected '" + tokens_[next_].text + "'");
  }
  // Being noreturn, it lets functions such as keyAction end in a call to it without returning a
  // value.
  [[noreturn]] void fail(const std::string& message) const {
    throw LineError{std::string(command_) + ": " + message};
  }

 private:
  std::string_view command_;
  const std::vector<Token>& tokens_;
  size_t next_ = 1;  // tokens_[0] is the command itself
};

// The whole text must be a number. "1.5" read as an int stops at the dot and "5x" stops at the x,
// so both give nullopt, as does a value out of range. A leading '+' or space isn't accepted by
// from_chars either.
template <typename Number>
std::optional<Number> toNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  // from_chars reads "inf" and "nan" as valid doubles. Dropping them here keeps later range checks
  // meaningful, since every comparison with nan is false.
  if constexpr (std::is_floating_point_v<Number>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// A bare word only: quoted "5" is text, which keeps numbers and text apart everywhere.
template <typename Number>
Number numberArgument(Arguments& args, std::string_view what, bool nonNegative) {
  const Token& token = args.take(what);
  // A quoted token goes straight to the error below, even if its text would read as a number.
  const auto value = token.quoted ? std::nullopt : toNumber<Number>(token.text);
  if (!value || (nonNegative && *value < 0)) {
    const char* kind = std::is_integral_v<Number> ? " must be a whole number" : " must be a number";
    args.fail(std::string(what) + kind + (nonNegative ? " >= 0" : "") + ", got '" + token.text +
              "'");
  }
  return *value;
}

// A non-negative number no larger than `most`.
template <typename Number>
Number boundedArgument(Arguments& args, std::string_view what, Number most) {
  const Number value = numberArgument<Number>(args, what, true);
  // The sign was already checked by numberArgument, so only the upper limit is left. `frames
  // 216001` fails with "frames: count must be at most 216000, got 216001".
  if (value > most) {
    std::ostringstream message;
    message << what << " must be at most " << most << ", got " << value;
    args.fail(message.str());
  }
  return value;
}

double number(Arguments& args, std::string_view what) {
  return numberArgument<double>(args, what, false);
}
// The type of the limit picks the number type: kLongestWait is a double, so `wait 0.5` is fine,
// while kMostFrames is an int, so `frames 1.5` is refused.
double seconds(Arguments& args, std::string_view what) { return boundedArgument(args, what, kLongestWait); }
int frameCount(Arguments& args) { return boundedArgument(args, "count", kMostFrames); }

// Plain ASCII ranges keep the answer independent of the locale.
bool isIdentifier(std::string_view text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (text.empty() || !letter(text.front())) return false;
  for (char c : text)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// "Class.member", as in bindings and state fields.
bool isQualifiedName(std::string_view text) {
  // Splits at the first dot. In "A.b.c" the second half is "b.c", which isIdentifier refuses, so
  // exactly one dot is allowed.
  const size_t dot = text.find('.');
  return dot != std::string_view::npos && isIdentifier(text.substr(0, dot)) &&
         isIdentifier(text.substr(dot + 1));
}

// The empty test has to come first, because front() and back() need at least one character.
void checkPath(const Arguments& args, const std::string& path) {
  if (path.empty()) args.fail("empty object name");
  if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
    args.fail("path has an empty part: '" + path + "'");
}

Target binding(const Arguments& args, const std::string& text) {
  // The caller has already seen the leading '@', so there is a character to drop.
  std::string_view body = std::string_view(text).substr(1);
  std::optional<int> arg;
  if (const size_t open = body.find('('); open != std::string_view::npos) {
    if (!body.ends_with(')')) args.fail("missing ')' in '" + text + "'");
    // For "@Menu.Open(3)" the body is 12 characters with '(' at 9, so this reads 12 - 9 - 2 = 1
    // character from position 10, the 3. Empty parentheses give empty text and are refused; a
    // binding without parentheses leaves arg unset.
    arg = toNumber<int>(body.substr(open + 1, body.size() - open - 2));
    if (!arg) args.fail("binding argument must be a whole number, got '" + text + "'");
    body = body.substr(0, open);
  }
  if (!isQualifiedName(body)) args.fail("expected @Class.Operation, got '" + text + "'");
  return {Target::Kind::Binding, std::string(body), arg};
}

Target target(Arguments& args) {
  const std::string& text = args.take("target").text;
  if (text.starts_with('@')) return binding(args, text);
  checkPath(args, text);
  const bool isPath = text.find('/') != std::string::npos;
  return {isPath ? Target::Kind::Path : Target::Kind::Name, text, std::nullopt};
}

bool isInsideWorkingFolder(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  size_t partStart = 0;
  // Runs one step past the last character so that the final part is tested too: "a/.." is caught
  // at i == 4, where the part from 2 is "..". Only a whole part counts, so "a..b" passes.
  for (size_t i = 0; i <= path.size(); ++i) {
    // The cast keeps bytes above 0x7F, as in UTF-8 names, from turning negative where char is
    // signed and being refused as control characters.
    if (i < path.size() && static_cast<unsigned char>(path[i]) < 0x20) return false;
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (path.substr(partStart, i - partStart) == "..") return false;
      partStart = i + 1;
    }
  }
  return true;
}

std::string outputFile(Arguments& args) {
  const std::string& file = args.take("file").text;
  if (!isInsideWorkingFolder(file))
    args.fail("file must be a relative path inside the working folder, got '" + file + "'");
  return file;
}

enum class SubjectArgument { None, Key, ClassField, Path };
enum class ValueKind { Number, Flag, Text, Either };  // Flag, Either: true/false read as 1/0

// One row decides which operand follows the subject word and what kind of value it may be compared
// with. A new subject also needs its word in the message in condition, and cases in subjectText
// and readValue in ScriptRunner.cpp.
struct SubjectRule {
  std::string_view word;
  Subject subject;
  SubjectArgument argument;
  ValueKind value;
};

constexpr SubjectRule kSubjects[] = {
    {"pref", Subject::Pref, SubjectArgument::Key, ValueKind::Either},
    {"state", Subject::State, SubjectArgument::ClassField, ValueKind::Either},
    {"active", Subject::Active, SubjectArgument::Path, ValueKind::Flag},
    {"text", Subject::Text, SubjectArgument::Path, ValueKind::Text},
    {"fill", Subject::Fill, SubjectArgument::Path, ValueKind::Number},
    {"scene", Subject::Scene, SubjectArgument::None, ValueKind::Number},
    {"timescale", Subject::TimeScale, SubjectArgument::None, ValueKind::Number},
    {"audiopaused", Subject::AudioPaused, SubjectArgument::None, ValueKind::Flag},
    {"opened", Subject::Opened, SubjectArgument::None, ValueKind::Text},
    {"shared", Subject::Shared, SubjectArgument::None, ValueKind::Text},
    {"colour", Subject::Colour, SubjectArgument::Path, ValueKind::Text},
};

// Symbols are matched against whole words, so the order of "<" and "<=" doesn't matter, but spaces
// around the operator do: `scene==1` is a single word and fails as an unknown subject.
constexpr std::pair<std::string_view, CompareOp> kOperators[] = {
    {"==", CompareOp::Equal}, {"!=", CompareOp::NotEqual},    {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual},
};

std::string subjectArgument(Arguments& args, SubjectArgument kind) {
  switch (kind) {
    case SubjectArgument::None: return {};
    case SubjectArgument::Key: {
      const std::string& key = args.take("preference key").text;
      if (key.empty()) args.fail("empty preference key");
      return key;
    }
    case SubjectArgument::ClassField: {
      const std::string& field = args.take("Class.field").text;
      if (!isQualifiedName(field)) args.fail("state needs Class.field, got '" + field + "'");
      return field;
    }
    case SubjectArgument::Path: {
      const std::string& path = args.take("object path").text;
      checkPath(args, path);
      return path;
    }
  }
  return {};
}

Value expectedValue(Arguments& args, const SubjectRule& rule, CompareOp op) {
  const Token& token = args.take("value");
  // Handled before the true/false test, so a quoted "true" stays text.
  if (token.quoted) {
    if (rule.value != ValueKind::Text && rule.value != ValueKind::Either)
      args.fail(std::string(rule.word) + " compares with a number, got \"" + token.text + "\"");
    if (op != CompareOp::Equal && op != CompareOp::NotEqual)
      args.fail("quoted text compares only with == or !=");
    return token.text;
  }
  if (rule.value == ValueKind::Text)
    args.fail(std::string(rule.word) + " compares with quoted text, got '" + token.text + "'");
  if (token.text == "true" || token.text == "false") {
    if (rule.value != ValueKind::Flag && rule.value != ValueKind::Either)
      args.fail(std::string(rule.word) + " compares with a number, got '" + token.text + "'");
    // Flags become numbers because readValue delivers them as 1.0 or 0.0 too, so `active Door ==
    // true` and `active Door == 1` mean the same.
    return token.text == "true" ? 1.0 : 0.0;
  }
  const auto value = toNumber<double>(token.text);
  if (!value) args.fail("value must be a number or quoted text, got '" + token.text + "'");
  return *value;
}

Condition condition(Arguments& args) {
  const Token& word = args.take("condition");
  const SubjectRule* rule = nullptr;
  // There is no break, as each word appears once in the table. A quoted word matches no row.
  for (const SubjectRule& candidate : kSubjects)
    if (!word.quoted && word.text == candidate.word) rule = &candidate;
  if (!rule)
    args.fail("unknown subject '" + word.text +
              "' (pref, state, active, text, fill, scene, timescale, audiopaused, opened, shared, colour)");

  Condition result;
  result.subject = rule->subject;
  result.argument = subjectArgument(args, rule->argument);
  const Token& op = args.take("operator");
  const CompareOp* found = nullptr;
  // Bound by reference, so found points into kOperators and is still valid after the loop; binding
  // to a copy would leave it dangling.
  for (const auto& [symbol, candidate] : kOperators)
    if (!op.quoted && op.text == symbol) found = &candidate;
  if (!found) args.fail("bad operator '" + op.text + "' (==, !=, <, <=, >, >=)");
  result.op = *found;
  // Comes after the operator is known, because quoted text is accepted only with some operators.
  result.expected = expectedValue(args, *rule, result.op);
  return result;
}

KeyAction keyAction(Arguments& args) {
  // With no action word the key is tapped, so `key Space` equals `key Space tap`.
  if (args.empty() || args.takeKeyword("tap")) return KeyAction::Tap;
  if (args.takeKeyword("down")) return KeyAction::Down;
  if (args.takeKeyword("up")) return KeyAction::Up;
  args.fail("expected down, up or tap, got '" + args.take("action").text + "'");
}

VideoAction videoAction(Arguments& args) {
  if (args.takeKeyword("complete")) return VideoAction::Complete;
  if (args.takeKeyword("close")) return VideoAction::Close;
  if (args.takeKeyword("fail")) return VideoAction::Fail;
  // If no word is left, the inner take throws first and the message becomes "video: missing video
  // action".
  args.fail("expected complete, close or fail, got '" + args.take("video action").text + "'");
}

bool onOff(Arguments& args) {
  if (args.takeKeyword("on")) return true;
  if (args.takeKeyword("off")) return false;
  args.fail("expected on or off, got '" + args.take("on or off").text + "'");
}

using CommandParser = ScriptCommand (*)(Arguments&, int line);

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. An entry reads only its own operands; parseCommand rejects leftovers.
constexpr std::pair<std::string_view, CommandParser> kCommands[] = {
    {"frames", [](Arguments& a, int line) -> ScriptCommand { return Frames{line, frameCount(a)}; }},
    {"wait",
     [](Arguments& a, int line) -> ScriptCommand { return Wait{line, seconds(a, "seconds")}; }},
    {"wait-game",
     [](Arguments& a, int line) -> ScriptCommand { return WaitGame{line, seconds(a, "seconds")}; }},
    {"until",
     [](Arguments& a, int line) -> ScriptCommand {
       Until until{line, condition(a)};
       // Without the timeout keyword, the value Until starts with is kept.
       if (a.takeKeyword("timeout")) until.timeoutSeconds = seconds(a, "timeout");
       return until;
     }},
    {"click", [](Arguments& a, int line) -> ScriptCommand { return Click{line, target(a)}; }},
    {"press", [](Arguments& a, int line) -> ScriptCommand { return Press{line, target(a)}; }},
    {"release", [](Arguments& a, int line) -> ScriptCommand { return Release{line, target(a)}; }},
    {"drag",
     [](Arguments& a, int line) -> ScriptCommand {
       // Braced initialisation reads the arguments left to right.
       return Drag{line, target(a), number(a, "dx"), number(a, "dy")};
     }},
    {"key",
     [](Arguments& a, int line) -> ScriptCommand {
       std::string name = a.take("key name").text;
       if (name.empty()) a.fail("empty key name");
       // Only asks whether the name is known. The command carries the name itself, not the
       // scancode.
       if (!input::scancodeFromName(name)) a.fail("no key named '" + name + "'");
       return Key{line, std::move(name), keyAction(a)};
     }},
    {"autopilot",
     [](Arguments& a, int line) -> ScriptCommand { return Autopilot{line, onOff(a)}; }},
    {"video", [](Arguments& a, int line) -> ScriptCommand { return Video{line, videoAction(a)}; }},
    {"screenshot",
     [](Arguments& a, int line) -> ScriptCommand { return Screenshot{line, outputFile(a)}; }},
    {"dump",
     [](Arguments& a, int line) -> ScriptCommand {
       // The keyword is tried first and any word left is the file, so `dump`, `dump all`, `dump
       // out.json` and `dump all out.json` are all accepted.
       Dump dump{line, a.takeKeyword("all"), std::nullopt};
       if (!a.empty()) dump.file = outputFile(a);
       return dump;
     }},
    {"expect", [](Arguments& a, int line) -> ScriptCommand { return Expect{line, condition(a)}; }},
    {"quit", [](Arguments&, int line) -> ScriptCommand { return Quit{line}; }},
};

std::optional<ScriptCommand> parseCommand(std::string_view line, int lineNumber) {
  const std::vector<Token> tokens = tokenize(line);
  if (tokens.empty()) return std::nullopt;
  const Token& word = tokens.front();
  for (const auto& [name, parse] : kCommands) {
    // A quoted command word matches nothing, so `"quit"` ends up as an unknown command.
    if (word.quoted || word.text != name) continue;
    Arguments args(name, tokens);
    ScriptCommand command = parse(args, lineNumber);
    args.finish();
    return command;
  }
  throw LineError{"unknown command '" + word.text + "'"};
}

}  // namespace

// Gives at most one command or one error, since the first LineError abandons the line. Other
// exceptions pass through to the caller.
ParseResult parseLine(std::string_view line, std::string_view fileName, int lineNumber) {
  ParseResult result;
  try {
    if (auto command = parseCommand(line, lineNumber))
      result.commands.push_back(std::move(*command));
  } catch (const LineError& error) {
    result.errors.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " +
                            error.message);
  }
  return result;
}

ParseResult parseScript(std::string_view text, std::string_view fileName) {
  // Editors on some systems start a text file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, these three bytes would stick to the first word and make it an unknown command.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  ParseResult result;
  int lineNumber = 0;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ParseResult line = parseLine(text.substr(start, end - start), fileName, ++lineNumber);
    for (auto& command : line.commands) result.commands.push_back(std::move(command));
    for (auto& error : line.errors) result.errors.push_back(std::move(error));
    start = end + 1;
  }
  if (!result.ok()) result.commands.clear();
  return result;
}

}  // namespace automation
