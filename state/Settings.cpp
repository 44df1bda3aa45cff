#include "state/Settings.h"

#include <fstream>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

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
  const Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "settings file " + name + ": not valid JSON";
    return std::nullopt;
  }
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
    if (!readField(*currentValue, target)) {
      error = "settings file " + name + ": \"" + key + "\" must be " + typeName(target);
      ok = false;
    }
    matched = true;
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
  if (settings.renderScale < 0.25f || settings.renderScale > 2.f) {
    error = "settings file " + name + ": \"renderScale\" must be between 0.25 and 2";
    return std::nullopt;
  }
  if (!(settings.videoLoadSeconds >= 0.f && settings.videoLoadSeconds <= 600.f)) {
    error = "settings file " + name + ": \"videoLoadSeconds\" must be between 0 and 600";
    return std::nullopt;
  }
  if (!(settings.videoFailureRate >= 0.f && settings.videoFailureRate <= 1.f)) {
    error = "settings file " + name + ": \"videoFailureRate\" must be between 0 and 1";
    return std::nullopt;
  }
  if (settings.antialiasing < 0 || settings.antialiasing > 16) {
    error = "settings file " + name + ": \"antialiasing\" must be between 0 and 16 samples";
    return std::nullopt;
  }
  while (!settings.storeAddress.empty() && settings.storeAddress.back() == '/') settings.storeAddress.pop_back();
  return settings;
}
