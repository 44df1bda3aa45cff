#include "state/Settings.h"

#include <fstream>
#include <sstream>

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
  } else {
    if (!value.is_number()) return false;
  }
  out = value.get<T>();
  return true;
}

const char* typeName(const bool&) { return "true or false"; }
const char* typeName(const std::string&) { return "text"; }
const char* typeName(const float&) { return "a number"; }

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
    if (ok && !matched) {
      error = "settings file " + name + ": unknown setting \"" + currentKey + "\"";
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  if (settings.renderScale < 0.25f || settings.renderScale > 2.f) {
    error = "settings file " + name + ": \"renderScale\" must be between 0.25 and 2";
    return std::nullopt;
  }
  while (!settings.storeAddress.empty() && settings.storeAddress.back() == '/') settings.storeAddress.pop_back();
  return settings;
}
