#pragma once
// One tracked object's dot on the map image. The dot of the object the map
// follows also carries a pointer that shows which way it heads, since the
// map itself stays north up.
#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"
#include "platform/ui/RectTransform.h"

namespace ui {
class Image;
}

namespace minimap {

class MapProjection;

class MapMarker {
 public:
  static constexpr float kDotSide = 14.f;       // reference units
  static constexpr float kPointerSide = 7.f;    // reference units
  static constexpr float kPointerReach = 12.f;  // from the dot's centre to the pointer's, reference units

  MapMarker(engine::SceneObject& tracked, const glm::vec4& colour);

  // Null once the tracked object is destroyed.
  engine::SceneObject* tracked() const { return tracked_.get(); }
  const glm::vec4& colour() const { return colour_; }
  void setColour(const glm::vec4& colour);

  // Puts the dot on this map image, making it on first use.
  void attach(ui::Image& map);
  // The dot's object, once attached; its child "Heading" is the pointer.
  engine::SceneObject* dot() const { return dot_.get(); }

  // Moves the dot to where the map shows the tracked object, held at the
  // image's edge when the object is off the map; hides it while the object is
  // switched off or cannot be shown. The pointer shows only when asked for.
  void place(const MapProjection& projection, bool withPointer);

 private:
  engine::Weak<engine::SceneObject> tracked_;
  glm::vec4 colour_;
  engine::Weak<engine::SceneObject> dot_;
  engine::Weak<ui::RectTransform> dotPlacement_;
  engine::Weak<ui::RectTransform> pointerPlacement_;
};

}  // namespace minimap
