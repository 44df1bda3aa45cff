#pragma once
// What the app makes once at start-up and the scene builders share: the
// synthesised sounds, and later the fonts and meshes.

namespace audio {
class ClipLibrary;
}

struct GameAssets {
  const audio::ClipLibrary& clips;
};
