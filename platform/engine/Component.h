#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle work
// below at fixed moments (see Engine.h for the order inside a frame):
//   onCreate   once, when its object is created active or first becomes active
//   onEnable   each time it becomes enabled while its object is active
//   onStart    once, before its first per-frame work
//   onUpdate, onPhysicsStep, onLateUpdate, onPrepareDraw   while enabled and
//              active; the engine walks only the components that have each
//              of these (a component that does not override one leaves that
//              walk the first time it is called)
//   onPrepareDraw  work that only what is drawn reads (a shadow's place, the
//              wheels' poses, an effect's mesh): after late work in frames
//              that are drawn, and before a frame drawn outside the loop
//              (Engine::framesDrawn, Engine::prepareDraw); nothing a race's
//              outcome, a recording or a dump reads may come from it
//   onTrigger* when a collider of its object (or its rigid body) meets a
//              trigger; a component without one is passed by once the
//              default has run
//   onDisable  each time it stops being enabled-and-active
//   onDestroy  once, when it or its object is destroyed (if it was created)
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"

namespace engine {

class Collider;
class Engine;
class SceneObject;
class Transform;

class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // The class name for logs and the automation dump.
  std::string className() const;

  // Calls scheduled by name on game time (the time scale stretches them). They
  // die with the component and outlive its disabling.
  void invoke(std::string_view method, float delay, std::function<void()> call);
  void invokeRepeating(std::string_view method, float delay, float interval, std::function<void()> call);
  void cancelInvoke(std::string_view method);
  void cancelAllInvokes();
  bool isInvoking(std::string_view method) const;

  // Runs the routine at once up to its first wait. Routines end with the
  // component and when its object is switched off.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  virtual void onTriggerEnter(Collider& other) { idleWalks_ |= kTriggerEnterIdle; }
  virtual void onTriggerStay(Collider& other) { idleWalks_ |= kTriggerStayIdle; }
  virtual void onTriggerExit(Collider& other) { idleWalks_ |= kTriggerExitIdle; }
  // Whether it has shown it has no work for that report (the default above
  // ran): trigger reports pass it by from then on, as most components are.
  bool hearsNoTriggerEnter() const { return idleIn(kTriggerEnterIdle); }
  bool hearsNoTriggerStay() const { return idleIn(kTriggerStayIdle); }
  bool hearsNoTriggerExit() const { return idleIn(kTriggerExitIdle); }

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() { idleWalks_ |= kUpdateWalk; }
  virtual void onPhysicsStep() { idleWalks_ |= kPhysicsStepWalk; }
  virtual void onLateUpdate() { idleWalks_ |= kLateUpdateWalk; }
  virtual void onPrepareDraw() { idleWalks_ |= kPrepareDrawWalk; }
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Engine;

  void fireCreateAndEnable();
  void fireDisable();

  // The engine's per-frame walks; a component found to have no work in one
  // (see the defaults above) is left out of it from then on.
  static constexpr uint8_t kUpdateWalk = 1;
  static constexpr uint8_t kPhysicsStepWalk = 2;
  static constexpr uint8_t kLateUpdateWalk = 4;
  static constexpr uint8_t kPrepareDrawWalk = 8;
  static constexpr uint8_t kTriggerEnterIdle = 16;
  static constexpr uint8_t kTriggerStayIdle = 32;
  static constexpr uint8_t kTriggerExitIdle = 64;
  bool idleIn(uint8_t walk) const { return (idleWalks_ & walk) != 0; }

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  uint8_t idleWalks_ = 0;
  uint64_t serial_ = 0;  // creation order, for the walks
};

}  // namespace engine
