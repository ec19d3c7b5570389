/*
 * Turns a vertex and a fragment source into a linked GL program, logging the driver's message and
 * returning 0 if either stage or the link fails. It needs a current GL context.
 */
#include "engine/render/gl_program.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/log/log.h"

namespace Engine {
namespace {

GLuint CompileStage(std::string_view name, GLenum stage, std::string_view source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  GLint length = static_cast<GLint>(source.size());
  // The length is passed along because a string_view need not end in a null character.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Shader {} ({}) does not compile: {}", name,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::uint32_t CompileProgram(std::string_view name, std::string_view vertex,
                             std::string_view fragment) {
  GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, fragment);
  // Both stages are compiled before this test, so one run logs the errors of both. GL ignores
  // deleting shader 0, so the failed one needs no check.
  if (!vs || !fs) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("Shader {} does not link: {}", name, log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void DeleteProgram(std::uint32_t program) {
  if (program) glDeleteProgram(program);
}

}  // namespace Engine
