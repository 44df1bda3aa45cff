#include "state/Settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/StrictJson.h"

namespace {

using Json = nlohmann::json;

template <typename T>
bool readField(const Json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return false;
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) return false;
  } else {
    if (!value.is_number()) return false;
  }
  out = value.get<T>();
  return true;
}

const char* typeName(const bool&) { return "true or false"; }
const char* typeName(const std::string&) { return "text"; }
const char* typeName(const float&) { return "a number"; }
const char* typeName(const int&) { return "a whole number"; }

// The numbers the game can honour. One outside is refused rather than quietly
// brought into range, so what the file says is what the game does.
struct Range {
  const char* key;
  float min;
  float max;
};
constexpr Range kRanges[] = {
    {"tiltSensitivity", Settings::kMinTiltSensitivity, Settings::kMaxTiltSensitivity},
    {"renderScale", 0.25f, 1.f},  // the renderer draws the 3D view at most at the window's own size
    {"antialiasing", 0.f, 16.f},  // samples
    {"videoLoadSeconds", 0.f, 600.f},
    {"videoFailureRate", 0.f, 1.f},
};

// Empty when the number under `key` is in its range, else what is wrong.
std::string outOfRange(const std::string& key, const Json& value) {
  for (const Range& range : kRanges) {
    if (key != range.key || !value.is_number()) continue;
    // Compared as the float it becomes, so "0.05" is as good as the limit it spells.
    const double limit = std::numeric_limits<float>::max();
    const auto number = static_cast<float>(std::clamp(value.get<double>(), -limit, limit));
    if (number >= range.min && number <= range.max) return {};
    std::ostringstream problem;
    problem << "\"" << key << "\" must be between " << range.min << " and " << range.max;
    return problem.str();
  }
  return {};
}

// The store and privacy addresses are handed to the system to open: only a
// web address with a host is, and nothing in it that could end it early or
// smuggle in a second one (spaces, control bytes).
bool isWebAddress(const std::string& address) {
  const auto hasScheme = [&](std::string_view scheme) {
    return address.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), address.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  const size_t host = hasScheme("https://") ? 8 : hasScheme("http://") ? 7 : 0;
  if (host == 0 || host >= address.size() || address[host] == '/') return false;
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
}

}  // namespace

std::optional<Settings> Settings::load(const std::filesystem::path& file, std::string& error) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "settings file " + name + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  const std::optional<Json> document = engine::parseStrictJson(text.str(), problem);
  if (!document) {
    error = "settings file " + name + ": " + problem;
    return std::nullopt;
  }
  const Json& root = *document;
  if (!root.is_object()) {
    error = "settings file " + name + ": expected a JSON object of settings";
    return std::nullopt;
  }

  Settings settings;
  bool ok = true;
  bool matched = false;
  std::string currentKey;
  const Json* currentValue = nullptr;
  auto field = [&](const char* key, auto& target) {
    if (!ok || key != currentKey) return;
    matched = true;
    std::string problem = outOfRange(key, *currentValue);
    if (problem.empty() && !readField(*currentValue, target))
      problem = std::string("\"") + key + "\" must be " + typeName(target);
    if (!problem.empty()) {
      error = "settings file " + name + ": " + problem;
      ok = false;
    }
  };
  for (auto it = root.begin(); it != root.end() && ok; ++it) {
    currentKey = it.key();
    currentValue = &it.value();
    matched = false;
    field("adApplicationId", settings.adApplicationId);
    field("rewardedVideoUnitId", settings.rewardedVideoUnitId);
    field("storeAddress", settings.storeAddress);
    field("publisherName", settings.publisherName);
    field("packageIdentifier", settings.packageIdentifier);
    field("privacyPolicyAddress", settings.privacyPolicyAddress);
    field("autoAccelerate", settings.autoAccelerate);
    field("tiltSensitivity", settings.tiltSensitivity);
    field("vsync", settings.vsync);
    field("renderScale", settings.renderScale);
    field("fullscreen", settings.fullscreen);
    field("videoLoadSeconds", settings.videoLoadSeconds);
    field("videoFailureRate", settings.videoFailureRate);
    field("videoSeed", settings.videoSeed);
    field("antialiasing", settings.antialiasing);
    if (ok && !matched) {
      // Quoted as JSON, so a newline in the key cannot break the one-line message.
      error = "settings file " + name + ": unknown setting " +
              Json(currentKey).dump(-1, ' ', false, Json::error_handler_t::replace);
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  for (const auto& [key, address] : {std::pair{"storeAddress", &settings.storeAddress},
                                     std::pair{"privacyPolicyAddress", &settings.privacyPolicyAddress}}) {
    if (isWebAddress(*address)) continue;
    error = "settings file " + name + ": \"" + key + "\" must be an http or https address, got " +
            Json(*address).dump();
    return std::nullopt;
  }
  while (!settings.storeAddress.empty() && settings.storeAddress.back() == '/') settings.storeAddress.pop_back();
  return settings;
}
