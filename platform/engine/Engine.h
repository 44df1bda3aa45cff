#pragma once
// The engine: scenes, objects, time, scheduled calls, routines, randomness,
// the preference store and the frame loop.
//
// One frame, in this order:
//   1. input          FrameListener::onInput, then the main-thread queue is drained
//   2. start          onStart of components that are enabled and active and have not started
//   3. physics        the scene systems' beforePhysicsSteps, then as many fixed steps as the
//                     scaled time owes (capped); each step runs every component's
//                     onPhysicsStep, then the scene systems' physicsStep (Bullet, then
//                     trigger enter/stay/exit); then the systems' afterPhysicsSteps
//   4. UI events      FrameListener::onUiEvents (clicks, holds, drags)
//   5. per-frame      onUpdate
//   6. scheduled      calls scheduled by name that fell due on game time
//   7. routines       routines whose wait has passed
//   8. late           onLateUpdate, then onPrepareDraw in frames that are drawn
//   9. end of frame   deferred destruction, then a requested scene load
//  10. render         FrameListener::onRender
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Services.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace engine {

class FrameListener;
class PreferenceStore;

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  explicit Engine(const Clock& clock, uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  // Input, mixer, settings and the like (see Services.h).
  Services& services() { return services_; }
  template <typename T>
  T& service() {
    return services_.get<T>();
  }

  // The preference store; an in-memory one until the app installs its file-backed store.
  PreferenceStore& prefs() { return *prefs_; }
  void setPreferenceStore(std::unique_ptr<PreferenceStore> store);
  // Puts another store in for a while (a replay must not touch the player's
  // progress) and hands back the one it replaces.
  std::unique_ptr<PreferenceStore> swapPreferenceStore(std::unique_ptr<PreferenceStore> store);

  // The global audio pause: the mixer is silent while it is set.
  bool audioPaused() const { return audioPaused_; }
  void setAudioPaused(bool paused) { audioPaused_ = paused; }

  // Scenes, by fixed index.
  void registerScene(int index, std::string name, SceneBuilder builder);
  bool hasScene(int index) const { return builders_.count(index) != 0; }
  // Loads at the end of the current frame, replacing the whole scene.
  void loadScene(int index);
  void reloadScene() { loadScene(sceneIndex()); }
  // Loads now; for start-up and tests, never from inside a frame.
  void loadSceneNow(int index);
  int sceneIndex() const { return scene_ ? scene_->index() : -1; }
  Scene& scene() { return *scene_; }
  Scene& persistentScene() { return *persistent_; }
  // The object (a root) moves to the scene that outlives loads.
  void keepAcrossLoads(SceneObject& root);

  // Lookups see active objects only, in both the loaded and the persistent
  // scene; lists come in creation order. `find` takes a name or a slash path
  // from a root object ("HUD/NosButton").
  SceneObject* find(std::string_view nameOrPath) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <typename T>
  T* findComponent() const {
    for (SceneObject* o : activeObjects())
      if (T* found = o->getComponent<T>()) return found;
    return nullptr;
  }
  std::vector<SceneObject*> activeObjects() const;
  // Like find, but inactive objects count too (automation asks whether one is active).
  SceneObject* findIncludingInactive(std::string_view nameOrPath) const;

  // A copy of a template, created in the loaded scene.
  SceneObject& instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                           SceneObject* parent = nullptr);
  // Destruction happens at the end of the frame.
  void destroy(SceneObject& object);
  void destroy(Component& component);

  // Creation work is held back while a scene is being built (or a template
  // copied) and runs for the whole batch at its end, so a component's creation
  // work sees every object of its scene.
  void beginBatch() { ++batchDepth_; }
  void endBatch();
  bool inBatch() const { return batchDepth_ > 0; }

  // Runs one frame, taking real time from the clock.
  void frame();
  // Decides each frame's real length from the clock's (a replay gives every
  // frame the length it had when recorded, and none while it waits); an
  // empty function hands the decision back to the clock.
  using FrameLength = std::function<double(double clockLength)>;
  void setFrameLength(FrameLength decide) { frameLength_ = std::move(decide); }
  void addFrameListener(FrameListener& listener);
  void removeFrameListener(FrameListener& listener);

  // Whether the frames are drawn: the display says so (a headless run draws
  // none); while they are not, the work that only feeds drawing is skipped.
  bool framesDrawn() const { return framesDrawn_; }
  void setFramesDrawn(bool drawn) { framesDrawn_ = drawn; }
  // Brings what only drawing reads up to date, for a frame drawn outside the
  // loop (a headless screenshot).
  void prepareDraw();

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The app went to the background: the store reaches disk (safe to run twice).
  void enterBackground();
  // Restarts the frame clock so no huge step follows a pause of the process.
  void resetFrameClock() { lastFrameStart_ = clock_->now(); }

  // Routines (see Routine.h).
  void startRoutine(Component& owner, Routine routine);
  void stopRoutines(const Component& owner);
  void stopRoutinesOf(const SceneObject& object);
  // Routines running or waiting; the soak checks that loads leave none behind.
  size_t routineCount() const { return routines_.size(); }

 private:
  struct RunningRoutine {
    Weak<Component> owner;
    const Component* ownerKey = nullptr;
    Routine routine;
    WaitRequest wait;
    double wakeAt = 0.0;
    long markFrame = 0;    // the frame it last ran in; it waits at least until the next
    bool stopped = false;  // freed after the routine stage, never from inside a routine
  };

  void runStart();
  // Calls the started, active and enabled components of one of the scene's walks.
  template <typename Call>
  void forEachRunning(Scene& scene, uint8_t kind, Call call);
  void runPhysicsSteps(int steps);
  void runUpdate();
  void runLateUpdate();
  void runRoutines();
  void endOfFrame();
  void destroyNow(SceneObject& object);
  void destroyNow(Component& component);
  void scheduleWake(RunningRoutine& running);
  void doLoad(int index);
  void deferActivation(SceneObject& object) { batchObjects_.emplace_back(&object); }
  // The persistent scene, then the loaded one if any, held by value: the
  // walks ask for them several times a frame and step, and a walk may load.
  struct SceneList {
    Scene* scenes[2];
    size_t count;
    Scene* const* begin() const { return scenes; }
    Scene* const* end() const { return scenes + count; }
  };
  SceneList lookupScenes() const;

  const Clock* clock_;
  double lastFrameStart_ = 0.0;
  FrameLength frameLength_;
  // Declared ahead of the scenes, so every scene object goes before the services it uses.
  Services services_;
  Time time_;
  Random random_;
  Scheduler scheduler_;
  MainThreadQueue mainThread_;
  std::unique_ptr<PreferenceStore> prefs_;
  bool audioPaused_ = false;
  bool quitRequested_ = false;
  bool framesDrawn_ = true;

  std::map<int, std::pair<std::string, SceneBuilder>> builders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  int pendingLoad_ = -1;
  uint64_t nextCreationId_ = 1;
  uint64_t nextComponentSerial_ = 1;
  int batchDepth_ = 0;
  // Objects whose creation or enabling work waits for the open batch to end, in
  // the order they were made or switched on. Tracked rather than searched for
  // at its end: a builder may have moved one to the persistent scene, copied a
  // template outside the copy being built, or switched on a kept object.
  std::vector<Weak<SceneObject>> batchObjects_;

  std::vector<Weak<SceneObject>> pendingObjectDestroys_;
  std::vector<Weak<Component>> pendingComponentDestroys_;
  std::vector<Weak<Component>> pendingStart_;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  std::vector<FrameListener*> listeners_;

  friend class Scene;
  friend class SceneObject;
  friend class Component;
};

}  // namespace engine
