#include "platform/engine/StrictJson.h"

#include <set>
#include <vector>

namespace engine {

std::optional<nlohmann::json> parseStrictJson(const std::string& text, std::string& problem) {
  using Json = nlohmann::json;
  if (text.find('\0') != std::string::npos) {
    problem = "not valid JSON: a nul byte at " + std::to_string(text.find('\0'));
    return std::nullopt;
  }
  // The keys seen so far in each object still open.
  std::vector<std::set<std::string>> open;
  std::string repeated;
  bool twice = false;
  const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      open.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      open.pop_back();
    } else if (event == Json::parse_event_t::key && !open.back().insert(parsed.get<std::string>()).second && !twice) {
      twice = true;
      repeated = parsed.get<std::string>();
    }
    return true;
  };
  Json document = Json::parse(text, noteKeys, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    problem = "not valid JSON";
    return std::nullopt;
  }
  if (twice) {
    // Dumped as JSON so a key with a newline in it cannot split the message.
    problem = "the key " + Json(repeated).dump() + " appears twice in one object";
    return std::nullopt;
  }
  return document;
}

}  // namespace engine
