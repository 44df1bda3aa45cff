#pragma once
// A part of a canvas shown, hidden or faded as one: the element it is on and
// everything under it. Hidden, the part is neither drawn nor hit, yet every
// object stays active and every component enabled, so a control keeps its
// state and whatever reads it goes on reading it (touch controls put away
// while the player drives with keys). Its alpha multiplies the colours of
// the part, with those of any group above it. A disabled group does nothing.
#include "platform/engine/Component.h"

namespace ui {

class CanvasGroup : public engine::Component {
 public:
  bool shown() const { return shown_; }
  void setShown(bool shown) { shown_ = shown; }
  float alpha() const { return alpha_; }
  // Clamped to 0..1; a value that is not a number is taken as 1.
  void setAlpha(float alpha);

 private:
  bool shown_ = true;
  float alpha_ = 1.f;
};

}  // namespace ui
