#pragma once
// How a text is set: its size and where its lines sit in their rectangle.

namespace ui {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 32.f;  // em size in reference units
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  // Breaks lines at spaces to fit the rectangle's width ('\n' always breaks).
  bool wrap = true;
};

}  // namespace ui
