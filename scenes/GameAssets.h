#pragma once
// What the app makes once at start-up and the scene builders share: the
// synthesised sounds and where the level files are.
#include <filesystem>

namespace audio {
class ClipLibrary;
}

struct GameAssets {
  const audio::ClipLibrary& clips;
  std::filesystem::path levelsFolder;  // NN.json, one file per level
};
