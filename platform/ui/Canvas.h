#pragma once
// The root of a UI tree: every active object below it is one of its elements,
// drawn and hit in tree order (a parent under its children, later siblings on
// top of earlier ones). Canvases draw in rising sort order, ties in creation
// order. A canvas always spans the whole screen; one placed below another
// starts a tree of its own and shows only while every canvas above it is
// enabled. Disabling the component hides the tree and takes it out of hit
// testing, as switching its object off would.
#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Describable.h"
#include "platform/ui/CanvasScaler.h"

namespace ui {

class Canvas final : public engine::Component, public engine::Describable {
 public:
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }
  const CanvasScaler& scaler() const { return scaler_; }
  void setScaler(const CanvasScaler& scaler) { scaler_ = scaler; }

  void describe(nlohmann::json& entry) const override { entry["canvasEnabled"] = enabled(); }

 private:
  int sortOrder_ = 0;
  CanvasScaler scaler_;
};

}  // namespace ui
