#pragma once
// A node of a scene: name, tag, its own active flag, a transform, components
// and children. "Active" for lookups and updates means active in the
// hierarchy: the object and all its parents are switched on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Weak.h"

namespace engine {

class Engine;
class Scene;

class SceneObject : public Lifetime {
 public:
  SceneObject(Scene& scene, std::string name, uint64_t creationId);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Direct child by name, or a slash path below this object ("Panel/Button").
  SceneObject* findChild(std::string_view nameOrPath) const;
  // Moves this object under another parent (nullptr: a root of its scene).
  void setParent(SceneObject* parent, bool keepWorldTransform = true);
  // Slash path from the root, e.g. "HUD/NosButton".
  std::string path() const;

  SceneObject& createChild(std::string name);

  template <typename T, typename... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get()); match && c->alive()) return match;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    forEachComponent<T>([&found](T& match) { found.push_back(&match); });
    return found;
  }
  // The living components of type T in order, handed to `visit` one by one:
  // getComponents without its list, for looks made every frame.
  template <typename T, typename Visit>
  void forEachComponent(Visit&& visit) const {
    for (const auto& c : components_)
      if (auto* match = dynamic_cast<T*>(c.get()); match && c->alive()) visit(*match);
  }
  // This object first, then its parents.
  template <typename T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* found = o->getComponent<T>()) return found;
    return nullptr;
  }
  // This object first, then its descendants depth first.
  template <typename T>
  T* getComponentInChildren() const {
    if (T* found = getComponent<T>()) return found;
    for (const SceneObject* c : children_)
      if (T* found = c->getComponentInChildren<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  uint64_t creationId() const { return creationId_; }
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Engine;

  void attach(std::unique_ptr<Component> component);
  // Runs creation and enabling work of everything under this object that is
  // active and has not had it yet (or disabling work when going inactive).
  void propagateActivation(bool nowActive);
  void fireActivation();
  void fireDeactivation();
  void refreshActiveInHierarchy();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  uint64_t creationId_;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
