#pragma once
// A loaded scene: its objects in creation order and its per-scene systems.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/SceneSystem.h"

namespace engine {

class Component;
class Engine;
class SceneObject;

class Scene {
 public:
  Scene(Engine& engine, int index, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  int index() const { return index_; }
  const std::string& name() const { return name_; }

  // A new object, root of the scene or child of `parent`.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  std::vector<SceneObject*> roots() const;
  // Every object of the scene in creation order (inactive ones too).
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  // The scene's system of type T, created on first use.
  template <typename T>
  T& system() {
    auto& slot = systems_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_unique<T>(*this);
      systemOrder_.push_back(slot.get());
    }
    return static_cast<T&>(*slot);
  }
  template <typename T>
  T* findSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  const std::vector<SceneSystem*>& systems() const { return systemOrder_; }

 private:
  friend class Component;
  friend class Engine;
  friend class SceneObject;

  void registerComponent(Component& component);
  // Moves an object and its subtree from this scene to another.
  void moveSubtreeTo(SceneObject& root, Scene& target);
  void eraseDestroyed();
  void destroyAll();

  Engine* engine_;
  int index_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  // One walk of the frame: the components it may call, in creation order.
  struct Walk {
    explicit Walk(uint8_t walkKind) : kind(walkKind) {}
    uint8_t kind;  // one of Component's walk bits
    std::vector<Component*> components;
    // Components switched on while the walk runs join once it is over, so
    // its order never shifts under it.
    bool walking = false;
    std::vector<Component*> joining;
    bool holes = false;  // null slots wait to be compacted
  };
  // A component is in the walks while it is enabled and active, and leaves a
  // walk for good once it turns out to have no such work; null slots are
  // compacted at the end of the frame.
  Walk& walk(uint8_t kind);
  void joinWalks(Component& component);
  void leaveWalks(const Component& component);
  void endWalk(Walk& walk);
  // Into its place by creation order; null slots on the way are passed over.
  static void insertInOrder(Walk& walk, Component& component);
  std::array<Walk, 4> walks_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
};

}  // namespace engine
