#pragma once
// A component that can tell the automation dump what it shows: a text, a fill
// amount, whether it can be pressed. Objects with such a component count as UI.
#include <nlohmann/json.hpp>

namespace engine {

class Describable {
 public:
  virtual ~Describable() = default;
  // Adds its fields ("text", "fill", "interactable", ...) to the object's entry.
  virtual void describe(nlohmann::json& entry) const = 0;
};

}  // namespace engine
