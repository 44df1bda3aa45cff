/*
 * Compiles two shader stages, links them into a program and owns the result. A failure at any step
 * deletes the GL objects made so far, puts a message naming the program and the stage or link step
 * in error, and returns null. The GL calls need a current context, and the reference passed in
 * decides later whether the destructor may delete the program.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace render {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero and is 0 when there is no log. The buffer holds at least
  // one zero, so the text is always terminated.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  // The log goes with the shader, so it is read before the delete.
  error = infoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(const GlContextRef& context, const char* name, const char* vertexSource,
                                            const char* fragmentSource, std::string& error) {
  std::string reason;
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, reason);
  if (!vertex) {
    error = std::string("the ") + name + " vertex shader does not compile: " + reason;
    return nullptr;
  }
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, reason);
  if (!fragment) {
    // The vertex stage has already compiled and has no other owner yet.
    glDeleteShader(vertex);
    error = std::string("the ") + name + " fragment shader does not compile: " + reason;
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader still attached is only marked for deletion, and the driver keeps
  // its compiled form for as long as the program lives: megabytes a program
  // that nothing reads once the program is linked.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    // Both shaders are gone by now, but the link log belongs to the program and is read before
    // that is deleted.
    error = std::string("the ") + name + " shaders do not link: " + infoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<GlProgram>(new GlProgram(context, program));
}

GlProgram::~GlProgram() {
  if (context_.alive()) glDeleteProgram(id_);
}

}  // namespace render
