#pragma once
// What the engine knows of a collider: enough for trigger reports. The
// physics layer implements the shapes.
#include "platform/engine/Component.h"

namespace engine {

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger) { isTrigger_ = trigger; }

 private:
  bool isTrigger_ = false;
};

}  // namespace engine
