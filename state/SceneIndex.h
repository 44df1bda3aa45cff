#pragma once
// The game's scenes by their fixed index.

namespace scene_index {
constexpr int Splash = 0;
constexpr int Menu = 1;
constexpr int Race = 2;
}  // namespace scene_index
