#pragma once
// What the engine knows of a collider: enough for trigger reports. The
// physics layer implements the shapes.
#include "platform/engine/Component.h"

namespace engine {

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    triggerChanged();
  }

 protected:
  // The physics layer rebuilds the collider; it never has to look for the change.
  virtual void triggerChanged() {}

 private:
  bool isTrigger_ = false;
};

}  // namespace engine
