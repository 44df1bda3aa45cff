#pragma once
// Walks the loaded and the persistent scene once a frame and collects what the
// renderer draws: the cameras, the sun, the scene's look, the dynamic
// renderers one by one and the static ones as batches. Each walk is a frame
// of the cameras' redraw cadence.
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameContent.h"
#include "platform/render/StaticBatcher.h"

namespace engine {
class Component;
class Engine;
}

namespace render {

class Camera;
class MeshRenderer;

class SceneGatherer {
 public:
  // Fills `frame`, all but its UI and overlay lines, which are the caller's.
  void gather(engine::Engine& engine, FrameContent& frame);
  const StaticBatcher& batcher() const { return batcher_; }

 private:
  // What a component is to the walk. Found once per type of component (a
  // race has a few dozen) rather than by three casts of every component of
  // every object, every frame.
  enum class Kind { Other, Renderer, Camera, Light };
  Kind kindOf(const engine::Component& component);
  static ViewSetup viewOf(const Camera& camera);

  StaticBatcher batcher_;
  // Kept between frames so the walk allocates nothing once warm.
  std::vector<std::pair<const MeshRenderer*, glm::mat4>> statics_;
  std::vector<std::pair<const std::type_info*, Kind>> kinds_;
};

}  // namespace render
