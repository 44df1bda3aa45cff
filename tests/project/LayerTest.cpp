// The layers of the source tree, read from the includes themselves: every
// `#include "..."` of ours must point down the order the architecture sets
// (platform -> state -> cars -> race / menu / rewards -> scenes -> trials -> app, with
// replay over race, under scenes), and
// the game folders race/, menu/ and rewards/ never include each other. A
// failure names the file, the line and the include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = GD_SOURCE_DIR;

// A layer is a top folder, or a package of platform/ ("platform/render").
std::string layerOf(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return {};
  const std::string top = path.substr(0, slash);
  if (top != "platform") return top;
  const size_t next = path.find('/', slash + 1);
  return next == std::string::npos ? std::string() : path.substr(0, next);
}

// What each layer may include besides itself. Inside platform/, the engine
// stands on nothing of ours, and the rest follow the libraries' link order.
const std::map<std::string, std::set<std::string>>& allowedLayers() {
  static const std::map<std::string, std::set<std::string>> allowed = [] {
    std::map<std::string, std::set<std::string>> a;
    a["platform/engine"] = {};
    a["platform/input"] = {"platform/engine"};
    a["platform/ui"] = {"platform/engine", "platform/input"};
    a["platform/render"] = {"platform/engine", "platform/input", "platform/ui"};
    a["platform/audio"] = {"platform/engine"};
    a["platform/physics"] = {"platform/engine"};
    a["platform/vehicle"] = {"platform/engine", "platform/input", "platform/ui", "platform/audio", "platform/physics"};
    a["platform/minimap"] = {"platform/engine", "platform/input", "platform/ui", "platform/render"};
    a["platform/ads"] = {"platform/engine", "platform/input", "platform/ui"};
    a["platform/android"] = {"platform/engine", "platform/input", "platform/ui"};
    std::set<std::string> platform;
    for (const auto& [layer, _] : a) platform.insert(layer);
    auto above = [&](std::set<std::string> extra) {
      extra.insert(platform.begin(), platform.end());
      return extra;
    };
    a["state"] = {"platform/engine"};
    a["cars"] = above({});
    for (const char* game : {"race", "menu", "rewards"}) a[game] = above({"state", "cars"});
    a["replay"] = above({"state", "cars", "race"});
    a["scenes"] = above({"state", "cars", "race", "replay", "menu", "rewards"});
    a["trials"] = above({"state", "cars", "race", "replay", "menu", "rewards", "scenes"});
    a["app"] = above({"state", "cars", "race", "replay", "menu", "rewards", "scenes", "trials"});
    return a;
  }();
  return allowed;
}

struct Include {
  std::string file;  // relative to the root
  int line;
  std::string target;
};

std::vector<Include> includesOf(const fs::path& file) {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::smatch match;
    if (std::regex_search(text, match, quoted))
      found.push_back({fs::relative(file, kRoot).generic_string(), line, match[1].str()});
  }
  return found;
}

// The include's layer when it runs against the order; empty when it is fine.
std::string violation(const Include& include) {
  const std::string from = layerOf(include.file);
  const std::string to = layerOf(include.target);
  if (to.empty() || to == from) return {};
  const auto& allowed = allowedLayers();
  const auto rules = allowed.find(from);
  if (rules == allowed.end()) return "an unknown layer '" + from + "'";
  if (!allowed.count(to)) return {};  // not ours (a system or library header)
  return rules->second.count(to) ? std::string() : "'" + to + "', which '" + from + "' must not include";
}

std::vector<fs::path> sourceFiles() {
  std::vector<fs::path> files;
  for (const char* top : {"platform", "state", "cars", "race", "replay", "menu", "rewards", "scenes", "trials", "app"}) {
    if (!fs::is_directory(kRoot / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
  }
  return files;
}

TEST(Layers, EveryIncludeRunsDownTheLayerOrder) {
  const std::vector<fs::path> files = sourceFiles();
  ASSERT_GT(files.size(), 100u) << "the source tree is not where the test looks: " << kRoot;
  for (const fs::path& file : files)
    for (const Include& include : includesOf(file))
      if (const std::string why = violation(include); !why.empty())
        ADD_FAILURE() << include.file << ":" << include.line << ": #include \"" << include.target << "\" reaches "
                      << why;
}

TEST(Layers, TheCheckCatchesIncludesUpTheOrderAndAcrossGameFolders) {
  struct Case {
    const char* file;
    const char* target;
    bool allowed;
  };
  const Case cases[] = {
      {"platform/vehicle/AiDriver.cpp", "platform/physics/PhysicsWorld.h", true},
      {"platform/engine/Engine.cpp", "platform/input/Input.h", false},
      {"platform/render/Camera.h", "race/GPC.h", false},
      {"platform/ui/Text.cpp", "platform/render/Mesh.h", false},
      {"state/Settings.cpp", "race/GPC.h", false},
      {"race/GPC.cpp", "state/GPCState.h", true},
      {"race/GPC.cpp", "menu/MainMenuController.h", false},
      {"menu/VehicleGarage.cpp", "race/GPC.h", false},
      {"rewards/MyAdsManager.cpp", "menu/MainMenuController.h", false},
      {"menu/VehicleGarage.cpp", "cars/GarageBars.h", true},
      {"cars/CarCatalog.cpp", "state/PrefKeys.h", false},
      {"scenes/race_scene/RaceScene.cpp", "race/GPC.h", true},
      {"scenes/race_scene/RaceScene.cpp", "app/GameRun.h", false},
      {"replay/ReplayPlayer.cpp", "race/GPC.h", true},
      {"race/GPC.cpp", "replay/ReplayControl.h", false},
      {"scenes/race_scene/RaceRecording.cpp", "replay/ReplayPlayer.h", true},
      {"app/GameRun.cpp", "scenes/GameScenes.h", true},
      {"trials/LevelGate.cpp", "scenes/levels/TrackBuilder.h", true},
      {"scenes/levels/TrackBuilder.cpp", "trials/LevelGate.h", false},
      {"app/GameApp.cpp", "trials/LevelGate.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(violation({c.file, 1, c.target}).empty(), c.allowed) << c.file << " -> " << c.target;
}

}  // namespace
