#pragma once
// A few lines of plain text in the top-left corner over a dark panel, for the
// frame statistics. It needs no font file, so it works before any UI exists.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Renderer.h"

namespace render {

class TextOverlay {
 public:
  static std::unique_ptr<TextOverlay> create(const GlContextRef& context, std::string& error);
  ~TextOverlay();
  TextOverlay(const TextOverlay&) = delete;
  TextOverlay& operator=(const TextOverlay&) = delete;

  void draw(const std::vector<std::string>& lines, const glm::ivec2& screenSize, RenderCounters& counters);

 private:
  TextOverlay(const GlContextRef& context, std::unique_ptr<GlProgram> program);
  void drawTriangles(const std::vector<glm::vec2>& corners, const glm::vec4& color, RenderCounters& counters);

  GlContextRef context_;
  std::unique_ptr<GlProgram> program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLint screenSizeAt_, colorAt_;
};

}  // namespace render
