#pragma once
// What a loaded scene leaves standing, counted the same way at the same
// moment of every load: if one load leaves anything behind, the next count
// at that moment is higher. Memory is counted apart (ResidentMemory), since
// allocators keep what they were given.
#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

struct LoadCounts {
  size_t objects = 0;         // scene objects, the loaded scene's and the persistent one's
  size_t components = 0;
  size_t bodies = 0;          // collision objects in Bullet's worlds: bodies, static colliders, triggers
  size_t scheduledCalls = 0;  // calls waiting in the engine's scheduler
  size_t routines = 0;
  size_t audioSources = 0;
  size_t voices = 0;          // sounds the mixer is playing

  static LoadCounts of(engine::Engine& engine);

  bool operator==(const LoadCounts&) const = default;
  // Whether any figure is above the same one of `before`.
  bool grewFrom(const LoadCounts& before) const;
  std::string describe() const;
};
