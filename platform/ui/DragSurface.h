#pragma once
// An area that turns one finger's movement into drag events (the orbit
// camera): begin when the finger goes down on it, drag in each frame the
// finger moves, end when it lifts, or when the surface is switched off under
// the finger (a panel over it, the scene going), so whoever listens never
// waits for a lift that will not come. A second finger on it is stopped but
// ignored while the first drags.
#include <optional>
#include <utility>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/Describable.h"
#include "platform/ui/BoundAction.h"
#include "platform/ui/PointerHandler.h"

namespace ui {

class DragSurface : public PointerHandler, public engine::Describable {
 public:
  void setBegin(BoundAction action) { begin_ = std::move(action); }
  void setDrag(BoundAction action) { drag_ = std::move(action); }
  void setEnd(BoundAction action) { end_ = std::move(action); }

  bool dragging() const { return pointer_.has_value(); }
  // The dragging finger's movement in the current frame, in reference units
  // (so a drag turns the camera alike on every screen); zero in a frame
  // without movement.
  glm::vec2 delta() const;

  bool pointerDown(input::PointerId id) override;
  void pointerMoved(input::PointerId id, glm::vec2 delta) override;
  void pointerUp(input::PointerId id, bool over) override;
  bool boundTo(std::string_view operation, std::optional<int> argument) const override;

  void describe(nlohmann::json& entry) const override { entry["dragging"] = dragging(); }

 protected:
  void onDisable() override;

 private:
  long frameNow() const;

  BoundAction begin_;
  BoundAction drag_;
  BoundAction end_;
  std::optional<input::PointerId> pointer_;
  glm::vec2 delta_{0.f};
  long deltaFrame_ = -1;
};

}  // namespace ui
