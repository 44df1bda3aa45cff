/*
 * Links objects into a tree and keeps the cached active-in-hierarchy flag in step with an object's
 * own switch and its parent's. Switching an object or moving it to another parent can lead to
 * propagateActivation, which sets the flag, runs the components' enabling or disabling work, then
 * goes down into the children. During an engine batch, enabling work is handed to the engine
 * instead of run on the spot. Callbacks may change the tree meanwhile, so the walks recheck state
 * as they go.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, uint64_t creationId)
    : scene_(&scene), name_(std::move(name)), creationId_(creationId), transform_(*this) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return scene_->engine(); }

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  if (parentActive) propagateActivation(active);
}

void SceneObject::refreshActiveInHierarchy() {
  const bool nowActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (nowActive != activeInHierarchy_) propagateActivation(nowActive);
}

void SceneObject::propagateActivation(bool nowActive) {
  activeInHierarchy_ = nowActive;
  if (nowActive) {
    fireActivation();
  } else {
    fireDeactivation();
  }
  // Copy: the work above may add or move children.
  const std::vector<SceneObject*> kids = children_;
  // Compares with the current flag, not nowActive: a callback may have switched this object back,
  // and the children must follow the newer state.
  for (SceneObject* child : kids)
    if (child->activeSelf_ && child->parent_ == this && child->activeInHierarchy_ != activeInHierarchy_)
      child->propagateActivation(activeInHierarchy_);
}

void SceneObject::fireActivation() {
  if (engine().inBatch()) {
    engine().deferActivation(*this);
    return;
  }
  // Indexed, since a callback may add a component and reallocate the list; the loop ends once a
  // callback switches this object off.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) components_[i]->fireCreateAndEnable();
}

void SceneObject::fireDeactivation() {
  engine().stopRoutinesOf(*this);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->fireDisable();
}

SceneObject* SceneObject::findChild(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  // Names may repeat among siblings: for "A/B", an "A" without a "B" below it is passed over and
  // the next "A" is tried.
  for (SceneObject* c : children_) {
    if (c->name_ != head || c->destroyPending_) continue;
    if (slash == std::string_view::npos) return c;
    if (SceneObject* deeper = c->findChild(nameOrPath.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldTransform) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // a cycle would hang every walk up the tree
  // Read before relinking, because world values are worked out through the current parent chain.
  const glm::vec3 worldPosition = transform_.position();
  const glm::quat worldRotation = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // A child lives and dies with its parent's scene.
  if (parent_ && parent_->scene_ != scene_) scene_->moveSubtreeTo(*this, *parent_->scene_);
  if (keepWorldTransform) {
    transform_.setPositionAndRotation(worldPosition, worldRotation);
    // Along an axis the new parent squashes flat, the local scale cannot help and stays.
    const glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.f);
    glm::vec3 localScale = transform_.localScale();
    // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5.
    for (int axis = 0; axis < 3; ++axis)
      if (parentScale[axis] != 0.f) localScale[axis] = worldScale[axis] / parentScale[axis];
    transform_.setLocalScale(localScale);
  }
  // Last, so that callbacks it sets off find the new parent, scene and pose in place.
  refreshActiveInHierarchy();
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

SceneObject& SceneObject::createChild(std::string name) { return scene_->createObject(std::move(name), this); }

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->registerComponent(c);
  // Under an inactive object the creation work waits until propagateActivation reaches it.
  if (activeInHierarchy_ && !engine().inBatch()) c.fireCreateAndEnable();
}

}  // namespace engine
