/*
 * Delivers a component's create, enable and disable work in matched pairs and passes timed calls
 * and routines on to the engine. Switching on goes through fireCreateAndEnable, which joins the
 * scene's walks and queues start work; switching off goes through fireDisable, which leaves the
 * walks. The engine is reached through the owning object, so object_ must be set before these
 * methods are used.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes.
  if (!object_->activeInHierarchy()) return;
  if (!enabled)
    fireDisable();  // undoes only enabling work that was delivered
  else if (engine().inBatch())
    engine().deferActivation(*object_);
  else
    fireCreateAndEnable();
}

void Component::fireCreateAndEnable() {
  if (!alive()) return;
  if (!created_) {
    // Set before the call, since onCreate may switch the component off and on, which comes back
    // here and must not create twice.
    created_ = true;
    onCreate();
    // onCreate may have destroyed the component or switched its object off.
    if (!alive() || !object_->activeInHierarchy()) return;
  }
  if (enabled_ && !enableDelivered_) {
    // Recorded before onEnable, so an onEnable that disables its own component gets the matching
    // onDisable.
    enableDelivered_ = true;
    object_->scene().joinWalks(*this);
    // Only components that are on wait for their start work: the walk over
    // the waiting list each frame stays as short as what was just switched on.
    if (!started_) engine().pendingStart_.emplace_back(this);
    onEnable();
  }
}

void Component::fireDisable() {
  if (!enableDelivered_) return;
  enableDelivered_ = false;
  object_->scene().leaveWalks(*this);
  onDisable();
}

std::string Component::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drops the namespaces: engine::Collider becomes Collider.
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The due time is absolute: at game time 10, a delay of 2 gives 12.
void Component::invoke(std::string_view method, float delay, std::function<void()> call) {
  engine().scheduler().schedule(*this, method, engine().time().time() + delay, 0.0, std::move(call));
}

void Component::invokeRepeating(std::string_view method, float delay, float interval,
                                std::function<void()> call) {
  engine().scheduler().schedule(*this, method, engine().time().time() + delay, interval, std::move(call));
}

void Component::cancelInvoke(std::string_view method) { engine().scheduler().cancel(*this, method); }
void Component::cancelAllInvokes() { engine().scheduler().cancelAll(*this); }
bool Component::isInvoking(std::string_view method) const {
  return engine().scheduler().isScheduled(*this, method);
}

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }
void Component::stopAllRoutines() { engine().stopRoutines(*this); }

}  // namespace engine
