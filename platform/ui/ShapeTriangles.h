#pragma once
// Turns a shape into the triangles the render layer draws, in screen pixels:
// each outline and stroke filled in the colour, with a band `feather` pixels
// wide along every edge whose colour fades from the fill's to transparent,
// centred on the edge so the shape covers what it should.
#include <glm/glm.hpp>

#include "platform/ui/DrawList.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Shape.h"

namespace ui {

// The shape's unit square fitted into the largest square centred in `rect`.
TriangleItem shapeTriangles(const Shape& shape, const Rect& rect, const glm::vec4& color, float feather = 1.f);

}  // namespace ui
