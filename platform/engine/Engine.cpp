/*
 * Runs the game one frame at a time over two scenes, the persistent one and the loaded one. A
 * frame takes its length from the clock, runs start work, physics steps, updates, scheduled calls,
 * routines and late work in that order, and only then carries out queued destroys and a requested
 * scene load. Work queued for later is held by weak handles, so a component or object may die
 * before its turn. Walk lists hold plain pointers instead, and their slots must be cleared before
 * a component is freed.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/FrameListener.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"

namespace engine {

// Reading the clock here makes the first frame cover the time since construction, not since the
// clock's zero.
Engine::Engine(const Clock& clock, uint64_t seed)
    : clock_(&clock),
      lastFrameStart_(clock.now()),
      random_(seed),
      prefs_(std::make_unique<PreferenceStore>(std::filesystem::path())),
      persistent_(std::make_unique<Scene>(*this, -1, "persistent")) {}

// The scenes go first, while the scheduler, the store and the routines still exist, because
// teardown work in components can call back into the engine.
Engine::~Engine() {
  if (scene_) scene_->destroyAll();
  persistent_->destroyAll();
  routines_.clear();
}

void Engine::setPreferenceStore(std::unique_ptr<PreferenceStore> store) { prefs_ = std::move(store); }

// After the swap the parameter holds the former store, which passes to the caller.
std::unique_ptr<PreferenceStore> Engine::swapPreferenceStore(std::unique_ptr<PreferenceStore> store) {
  std::swap(prefs_, store);
  return store;
}

void Engine::registerScene(int index, std::string name, SceneBuilder builder) {
  builders_[index] = {std::move(name), std::move(builder)};
}

// Only notes the request, which endOfFrame carries out. A second request in the same frame
// replaces the first, and an unknown index leaves an earlier one standing.
void Engine::loadScene(int index) {
  if (!hasScene(index)) {
    Log::error("no scene is registered under index " + std::to_string(index));
    return;
  }
  pendingLoad_ = index;
}

// Tears down the loaded scene before returning, so it must not be called from that scene's own
// components or in the middle of a walk.
void Engine::loadSceneNow(int index) {
  if (!hasScene(index)) {
    Log::error("no scene is registered under index " + std::to_string(index));
    return;
  }
  doLoad(index);
}

void Engine::doLoad(int index) {
  prefs_->save();
  // The old scene is gone before the new one is built, so the two never overlap; objects in the
  // persistent scene stay.
  if (scene_) {
    scene_->destroyAll();
    scene_.reset();
    scheduler_.dropDead();
  }
  const auto& [name, builder] = builders_.at(index);
  scene_ = std::make_unique<Scene>(*this, index, name);
  // Activation waits until the builder has finished, so an onCreate can find objects that were
  // built after its own.
  beginBatch();
  builder(*scene_);
  endBatch();
  // Walks a copy, because a listener may add or remove listeners while it is called.
  for (FrameListener* l : std::vector<FrameListener*>(listeners_)) l->onSceneLoaded(*scene_);
}

void Engine::endBatch() {
  // Batches nest, and only the outermost end activates: from depth 2 the first end returns at 1,
  // the second reaches 0 and goes on. An end without a begin does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Weak<SceneObject>> batch;
  // Emptied before any activation, so a batch opened by an onCreate collects its own objects.
  // Activating one object may destroy or switch off a later one, hence the check on each handle.
  batch.swap(batchObjects_);
  for (const auto& handle : batch)
    if (SceneObject* o = handle.get(); o && o->activeInHierarchy_) o->fireActivation();
}

void Engine::keepAcrossLoads(SceneObject& object) {
  if (&object.scene() == persistent_.get()) return;
  // Only the object and what is below it move, so it is cut from a parent that stays behind.
  if (object.parent()) object.setParent(nullptr);
  object.scene().moveSubtreeTo(object, *persistent_);
}

// The second value is how many entries count: without a loaded scene only the persistent one does.
Engine::SceneList Engine::lookupScenes() const {
  return {{persistent_.get(), scene_.get()}, scene_ ? 2u : 1u};
}

std::vector<SceneObject*> Engine::activeObjects() const {
  std::vector<SceneObject*> found;
  for (Scene* s : lookupScenes())
    for (const auto& o : s->objects_)
      if (o->activeInHierarchy_ && !o->destroyPending_) found.push_back(o.get());
  // Creation order spans both scenes, so of several objects with the same name the oldest is found
  // first. Each lookup built on this list collects and sorts again, which matters in per-frame
  // code.
  std::sort(found.begin(), found.end(),
            [](const SceneObject* a, const SceneObject* b) { return a->creationId_ < b->creationId_; });
  return found;
}

// A plain name matches at any depth. A path such as Car/Body/Wheel needs a root named Car, whose
// findChild gets Body/Wheel; if that fails, the next root named Car is tried.
SceneObject* Engine::find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (SceneObject* o : activeObjects())
      if (o->name_ == nameOrPath) return o;
    return nullptr;
  }
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (SceneObject* o : activeObjects()) {
    if (o->parent_ || o->name_ != rootName) continue;
    SceneObject* found = o->findChild(nameOrPath.substr(slash + 1));
    if (found && found->activeInHierarchy_) return found;
  }
  return nullptr;
}

// Searches in the same order as find, but switched-off objects count too, both as the root of a
// path and as the result.
SceneObject* Engine::findIncludingInactive(std::string_view nameOrPath) const {
  std::vector<SceneObject*> all;
  for (Scene* s : lookupScenes())
    for (const auto& o : s->objects_)
      if (!o->destroyPending_) all.push_back(o.get());
  std::sort(all.begin(), all.end(),
            [](const SceneObject* a, const SceneObject* b) { return a->creationId_ < b->creationId_; });
  const size_t slash = nameOrPath.find('/');
  for (SceneObject* o : all) {
    if (slash == std::string_view::npos) {
      if (o->name_ == nameOrPath) return o;
    } else if (!o->parent_ && o->name_ == nameOrPath.substr(0, slash)) {
      if (SceneObject* found = o->findChild(nameOrPath.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  for (SceneObject* o : activeObjects())
    if (o->tag_ == tag) return o;
  return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (SceneObject* o : activeObjects())
    if (o->tag_ == tag) found.push_back(o);
  return found;
}

// A scene must be loaded. The batch holds activation back until the build is done and the root is
// placed, so onCreate sees the final position. Inside an outer batch the new object is still
// waiting for activation when this returns.
SceneObject& Engine::instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                                 SceneObject* parent) {
  beginBatch();
  SceneObject& root = scene_->createObject(source.name + "(Clone)", parent);
  if (source.build) source.build(root);
  root.transform().setPositionAndRotation(position, rotation);
  endBatch();
  return root;
}

void Engine::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  // Marked at once, so lookups by name or tag pass the object by although it lives until the end
  // of the frame.
  object.destroyPending_ = true;
  pendingObjectDestroys_.emplace_back(&object);
}

void Engine::destroy(Component& component) { pendingComponentDestroys_.emplace_back(&component); }

// Disable work comes before destroy work, and onDestroy runs only if onCreate did. The component
// leaves the walks before it is erased, as their slots are plain pointers.
void Engine::destroyNow(Component& component) {
  if (!component.alive()) return;
  if (component.object_->activeInHierarchy_) component.fireDisable();
  if (component.created_) component.onDestroy();
  stopRoutines(component);
  component.endLifetime();
  // Fetched before the erase, after which the component must not be touched.
  SceneObject& owner = *component.object_;
  Scene& scene = owner.scene();
  scene.leaveWalks(component);
  auto& list = owner.components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
             list.end());
}

void Engine::destroyNow(SceneObject& root) {
  if (!root.alive()) return;
  std::vector<SceneObject*> subtree{&root};
  // Indexed because the list grows while it is read: children are appended behind their parents
  // until no more turn up.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (SceneObject* c : subtree[i]->children_) subtree.push_back(c);

  // Each stage covers the whole subtree before the next begins, so onDestroy can still reach
  // parents, children and sibling components that are alive.
  for (SceneObject* o : subtree)
    if (o->activeInHierarchy_) o->fireDeactivation();
  for (SceneObject* o : subtree)
    for (const auto& c : o->components_)
      if (c->alive() && c->created_) c->onDestroy();
  for (SceneObject* o : subtree) {
    for (const auto& c : o->components_) c->endLifetime();
    o->endLifetime();
  }

  if (root.parent_) {
    auto& siblings = root.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
  }
  Scene& scene = root.scene();
  // Must come before the objects are erased, since it asks each component whether it is alive.
  // Slots are emptied rather than removed because a walk may be running over this list by index.
  for (Scene::Walk& walk : scene.walks_)
    for (auto& slot : walk.components)
      if (slot && !slot->alive()) {
        slot = nullptr;
        walk.holes = true;
      }
  auto& objects = scene.objects_;
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& o) { return !o->alive(); }),
                objects.end());
}

void Engine::addFrameListener(FrameListener& listener) { listeners_.push_back(&listener); }

void Engine::removeFrameListener(FrameListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void Engine::enterBackground() { prefs_->save(); }

void Engine::frame() {
  const double now = clock_->now();
  // The frameLength_ hook, when set, gets the measured length and its answer is used instead.
  const double length = frameLength_ ? frameLength_(now - lastFrameStart_) : now - lastFrameStart_;
  const int steps = time_.beginFrame(length);
  lastFrameStart_ = now;

  for (FrameListener* l : std::vector<FrameListener*>(listeners_)) l->onInput();
  mainThread_.drain();
  runStart();
  runPhysicsSteps(steps);
  for (FrameListener* l : std::vector<FrameListener*>(listeners_)) l->onUiEvents();
  runUpdate();
  // The tolerance lets a call fire in the frame it is due even when rounding leaves the clock a
  // hair short.
  scheduler_.fireDue(time_.time() + Time::kTolerance);
  runRoutines();
  runLateUpdate();
  if (framesDrawn_) prepareDraw();
  // Comes before onRender, so listeners draw the scene as it is after destroys and a load.
  endOfFrame();
  for (FrameListener* l : std::vector<FrameListener*>(listeners_)) l->onRender();
}

// A component switched off before its start leaves the list; switching it on
// again puts it back (Component::fireCreateAndEnable). Components switched on
// during start work wait for the next frame's start.
void Engine::runStart() {
  std::vector<Weak<Component>> batch;
  batch.swap(pendingStart_);
  for (const auto& handle : batch) {
    Component* c = handle.get();
    // A component switched off and on again before its start is listed twice; started_ makes the
    // second entry pass.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->onStart();
  }
}

// Calls the started components of one walk. The size is read again on every pass and empty slots
// are skipped, because a call may add or remove components. A default method sets its idle bit, so
// a component without an override is called once and then dropped from this walk.
template <typename Call>
void Engine::forEachRunning(Scene& scene, uint8_t kind, Call call) {
  Scene::Walk& walk = scene.walk(kind);
  walk.walking = true;
  std::vector<Component*>& list = walk.components;
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->started()) continue;
    call(*c);
    // Its slot is compacted away at the end of the frame.
    if (c->idleIn(kind)) {
      list[i] = nullptr;
      walk.holes = true;
    }
  }
  scene.endWalk(walk);
}

void Engine::runPhysicsSteps(int steps) {
  // The work before and after the steps runs even in a frame with no step due.
  for (Scene* s : lookupScenes())
    for (SceneSystem* system : s->systems()) system->beforePhysicsSteps();
  for (int i = 0; i < steps; ++i) {
    time_.setInPhysicsStep(true);
    // Components act first and the systems step afterwards, so what onPhysicsStep sets counts in
    // the same step.
    for (Scene* s : lookupScenes())
      forEachRunning(*s, Component::kPhysicsStepWalk, [](Component& c) { c.onPhysicsStep(); });
    for (Scene* s : lookupScenes())
      for (SceneSystem* system : s->systems()) system->physicsStep(Time::kFixedStep);
    time_.setInPhysicsStep(false);
    time_.endPhysicsStep();
  }
  for (Scene* s : lookupScenes())
    for (SceneSystem* system : s->systems()) system->afterPhysicsSteps(time_.stepFraction());
}

void Engine::runUpdate() {
  for (Scene* s : lookupScenes()) forEachRunning(*s, Component::kUpdateWalk, [](Component& c) { c.onUpdate(); });
}

void Engine::runLateUpdate() {
  for (Scene* s : lookupScenes())
    forEachRunning(*s, Component::kLateUpdateWalk, [](Component& c) { c.onLateUpdate(); });
}

void Engine::prepareDraw() {
  for (Scene* s : lookupScenes())
    forEachRunning(*s, Component::kPrepareDrawWalk, [](Component& c) { c.onPrepareDraw(); });
}

void Engine::startRoutine(Component& owner, Routine routine) {
  auto running = std::make_unique<RunningRoutine>();
  running->owner.reset(&owner);
  running->ownerKey = &owner;
  running->routine = std::move(routine);
  routines_.push_back(std::move(running));
  // The routine sits in its own allocation, so this reference stays good when resume starts
  // further routines and the vector grows.
  RunningRoutine& r = *routines_.back();
  if (!r.routine.resume())
    r.stopped = true;
  else
    scheduleWake(r);
}

void Engine::scheduleWake(RunningRoutine& running) {
  running.wait = running.routine.pendingWait();
  // Keeps a routine from resuming twice in one frame: after a wait of 0 seconds set in frame 7 it
  // resumes in frame 8 at the earliest.
  running.markFrame = time_.frameCount();
  switch (running.wait.kind) {
    case WaitKind::RealSeconds: running.wakeAt = time_.realTime() + running.wait.seconds; break;
    case WaitKind::GameSeconds: running.wakeAt = time_.time() + running.wait.seconds; break;
    default: running.wakeAt = 0.0; break;
  }
}

// Only marks them, because a routine may be stopping itself and its frame must outlive the code
// now running. The key is compared as an address and never followed.
void Engine::stopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r->ownerKey == &owner) r->stopped = true;
}

void Engine::stopRoutinesOf(const SceneObject& object) {
  for (auto& r : routines_)
    if (Component* c = r->owner.get(); c && &c->object() == &object) r->stopped = true;
}

void Engine::runRoutines() {
  // Routines started during this loop are appended and reached by it, but their markFrame holds
  // them until the next frame.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RunningRoutine& r = *routines_[i];
    // A routine whose owner has died ends here, even if nobody stopped it.
    if (r.stopped || !r.owner) {
      r.stopped = true;
      continue;
    }
    if (time_.frameCount() <= r.markFrame) continue;
    const bool due = r.wait.kind == WaitKind::RealSeconds   ? time_.realTime() + Time::kTolerance >= r.wakeAt
                     : r.wait.kind == WaitKind::GameSeconds ? time_.time() + Time::kTolerance >= r.wakeAt
                                                            : true;
    if (!due) continue;
    if (r.routine.resume())
      scheduleWake(r);
    else
      r.stopped = true;
  }
  // Only here, outside any routine's own code, are finished frames freed.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->stopped; }),
                  routines_.end());
}

void Engine::endOfFrame() {
  // Repeats until both lists are empty, since onDestroy may queue further destroys. Handles that
  // died in the meantime give null and are skipped.
  while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
    std::vector<Weak<Component>> components;
    components.swap(pendingComponentDestroys_);
    for (const auto& handle : components)
      if (Component* c = handle.get()) destroyNow(*c);
    std::vector<Weak<SceneObject>> objects;
    objects.swap(pendingObjectDestroys_);
    for (const auto& handle : objects)
      if (SceneObject* o = handle.get()) destroyNow(*o);
  }
  for (Scene* s : lookupScenes()) s->eraseDestroyed();
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    // Cleared before the load, so a loadScene call made while the new scene is being built
    // survives and is carried out at the end of the next frame.
    pendingLoad_ = -1;
    doLoad(index);
  }
}

}  // namespace engine
