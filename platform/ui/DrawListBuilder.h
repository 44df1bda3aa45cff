#pragma once
// Turns laid-out canvases into the render layer's draw list: images become
// rectangles (or the triangles of their shape), texts glyph runs (outline first), graphics on a control's own
// object tinted by its state. Fully transparent graphics are left out.
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/CanvasLayout.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Font.h"

namespace ui {

DrawList buildDrawList(const std::vector<CanvasLayout>& canvases, const Font& font, glm::vec2 screen);

}  // namespace ui
