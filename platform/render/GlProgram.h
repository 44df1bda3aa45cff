#pragma once
// A linked GLSL ES 3.00 program.
#include <memory>
#include <string>

#include <GLES3/gl3.h>

#include "platform/render/GlContextRef.h"

namespace render {

class GlProgram {
 public:
  // Null, with the compiler's or linker's words in `error`, when the sources are bad.
  static std::unique_ptr<GlProgram> build(const GlContextRef& context, const char* name, const char* vertexSource,
                                          const char* fragmentSource, std::string& error);
  // Lets the driver drop what it keeps for compiling once a set of programs
  // is built: Mesa holds the GLSL built-in functions, megabytes of them, for
  // as long as the context lives otherwise. A later build makes them again.
  static void releaseCompiler() { glReleaseShaderCompiler(); }

  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  void use() const { glUseProgram(id_); }
  // -1 when the program has no such uniform (GL ignores writes to -1).
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GlProgram(const GlContextRef& context, GLuint id) : context_(context), id_(id) {}

  GlContextRef context_;
  GLuint id_;
};

}  // namespace render
