#pragma once
// Reads a JSON document that people write by hand (level and settings files)
// more strictly than the library does on its own: a key given twice in one
// object is refused, where the library would quietly keep the last one, and
// so is a nul byte, at which the library would stop reading and ignore
// whatever follows.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The document, or nothing with `problem` saying why in a few words:
// "not valid JSON", "not valid JSON: a nul byte at 17" or "the key "x"
// appears twice in one object".
std::optional<nlohmann::json> parseStrictJson(const std::string& text, std::string& problem);

}  // namespace engine
