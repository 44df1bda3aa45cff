#pragma once
// The game's settings file (JSON). Every value has a built-in default, so a
// missing file or a missing key is fine; a value of the wrong type, an unknown
// key or a file that is not JSON is an error that names the file and the key.
#include <filesystem>
#include <optional>
#include <string>

struct Settings {
  // Advertiser account, handed to the rewarded-video SDK.
  std::string adApplicationId = "sim-app-0000000000";
  std::string rewardedVideoUnitId = "sim-rewarded-0000000000";
  // Store links: scheme and host, no trailing slash.
  std::string storeAddress = "https://store.example.com";
  std::string publisherName = "Gravadrome Studio";
  // The package identifier on desktop; Android reports its own.
  std::string packageIdentifier = "com.gravadrome.game";
  std::string privacyPolicyAddress = "https://gravadrome.example.com/privacy";

  // The built-in stand-in for the advertising SDK: seconds a load takes, the
  // share of loads that fail (0..1), and the seed that decides which.
  float videoLoadSeconds = 1.5f;
  float videoFailureRate = 0.f;
  int videoSeed = 1;

  // Players' options.
  bool autoAccelerate = false;
  float tiltSensitivity = 1.0f;  // multiplies the tilt's own; 0.05..5 spans all it can take
  bool vsync = true;
  float renderScale = 1.0f;
  bool fullscreen = false;
  // Samples per pixel of the 3D view where the GPU offers them; 0 for none.
  int antialiasing = 4;

  static constexpr float kMinTiltSensitivity = 0.05f;
  static constexpr float kMaxTiltSensitivity = 5.f;

  // Reads a settings file over the defaults. On error returns nothing and
  // fills `error` with one line naming the file and the problem.
  static std::optional<Settings> load(const std::filesystem::path& file, std::string& error);
};
