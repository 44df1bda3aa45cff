#pragma once
// A control that can be pressed: it can be made not interactable, and it
// tints the graphics of its own object by its state.
#include <glm/glm.hpp>

#include "platform/ui/PointerHandler.h"

namespace ui {

struct SelectableColors {
  glm::vec4 normal{1.f};
  glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public PointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  const SelectableColors& colors() const { return colors_; }
  void setColors(const SelectableColors& colors) { colors_ = colors; }

  virtual bool isPressed() const = 0;
  // Multiplies the colour of the graphics on its object.
  glm::vec4 tint() const;

 private:
  bool interactable_ = true;
  SelectableColors colors_;
};

}  // namespace ui
