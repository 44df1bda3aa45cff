#pragma once
// An authoring tool: numbers the children of its object by their index
// ("0", "1", ...), so checkpoints placed in track order get rising names.
// Nothing in the running game calls it; the track builder uses it.
#include "platform/engine/Component.h"

class ChildsRenamer : public engine::Component {
 public:
  void ChildsRenamerFunction();
};
