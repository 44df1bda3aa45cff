#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Scene::Scene(Engine& engine, int index, std::string name)
    : engine_(&engine),
      index_(index),
      name_(std::move(name)),
      walks_{{Walk(Component::kUpdateWalk), Walk(Component::kPhysicsStepWalk), Walk(Component::kLateUpdateWalk),
              Walk(Component::kPrepareDrawWalk)}} {}

Scene::~Scene() = default;

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  // A child lives and dies with its parent's scene, whichever scene was asked.
  if (parent && parent->scene_ != this) return parent->scene_->createObject(std::move(name), parent);
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), engine_->nextCreationId_++));
  SceneObject& object = *objects_.back();
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  if (engine_->inBatch()) engine_->deferActivation(object);
  return object;
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> found;
  for (const auto& o : objects_)
    if (!o->parent_ && !o->destroyPending_) found.push_back(o.get());
  return found;
}

void Scene::registerComponent(Component& component) { component.serial_ = engine_->nextComponentSerial_++; }

Scene::Walk& Scene::walk(uint8_t kind) {
  return *std::find_if(walks_.begin(), walks_.end(), [kind](const Walk& w) { return w.kind == kind; });
}

void Scene::insertInOrder(Walk& walk, Component& component) {
  std::vector<Component*>& list = walk.components;
  // Components mostly join as they are made, last.
  if (list.empty() || (list.back() && list.back()->serial_ < component.serial_)) {
    list.push_back(&component);
    return;
  }
  // One made long ago (a panel shown at a race's end holds many) finds its
  // place by halving: reading the serial of every component after it costs
  // a cache miss each, thousands of them for every one that joins.
  if (walk.holes) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    walk.holes = false;
  }
  const auto at = std::upper_bound(list.begin(), list.end(), component.serial_,
                                   [](uint64_t serial, const Component* c) { return serial < c->serial_; });
  list.insert(at, &component);
}

void Scene::joinWalks(Component& component) {
  for (Walk& w : walks_) {
    if (component.idleIn(w.kind)) continue;
    if (w.walking)
      w.joining.push_back(&component);
    else
      insertInOrder(w, component);
  }
}

void Scene::leaveWalks(const Component& component) {
  for (Walk& w : walks_) {
    // One that has no such work left the walk when it found out (or never
    // joined it), and one is in a walk once at most: a whole scene's
    // components switch off at a race's end.
    if (component.idleIn(w.kind)) continue;
    for (Component*& slot : w.components)
      if (slot == &component) {
        slot = nullptr;
        w.holes = true;
        break;
      }
    w.joining.erase(std::remove(w.joining.begin(), w.joining.end(), &component), w.joining.end());
  }
}

void Scene::endWalk(Walk& w) {
  w.walking = false;
  std::vector<Component*> joining;
  joining.swap(w.joining);
  for (Component* c : joining) insertInOrder(w, *c);
}

void Scene::moveSubtreeTo(SceneObject& root, Scene& target) {
  std::vector<SceneObject*> subtree{&root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (SceneObject* c : subtree[i]->children_) subtree.push_back(c);
  for (SceneObject* o : subtree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
    target.objects_.push_back(std::move(*it));
    objects_.erase(it);
    o->scene_ = &target;
    for (const auto& c : o->components_) {
      leaveWalks(*c);
      if (c->enableDelivered_) target.joinWalks(*c);
    }
  }
  // Creation order decides lookups, so the persistent scene stays sorted by it.
  std::stable_sort(target.objects_.begin(), target.objects_.end(),
                   [](const auto& a, const auto& b) { return a->creationId_ < b->creationId_; });
}

void Scene::eraseDestroyed() {
  for (Walk& w : walks_) {
    if (!w.holes) continue;
    w.components.erase(std::remove(w.components.begin(), w.components.end(), nullptr), w.components.end());
    w.holes = false;
  }
}

void Scene::destroyAll() {
  for (SceneObject* root : roots()) engine_->destroyNow(*root);
  objects_.clear();
  for (Walk& w : walks_) w.components.clear();
}

}  // namespace engine
