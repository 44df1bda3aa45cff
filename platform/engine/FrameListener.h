#pragma once
// App-wide stages of a frame that belong to platform services rather than to
// scene components: input, UI events, rendering. See Engine.h for the order.

namespace engine {

class Scene;

class FrameListener {
 public:
  virtual ~FrameListener() = default;
  virtual void onInput() {}
  virtual void onUiEvents() {}
  virtual void onRender() {}
  // A new scene has been built and its objects created.
  virtual void onSceneLoaded(Scene& scene) {}
};

}  // namespace engine
