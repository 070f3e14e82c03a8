// Shader compilation. A shader that fails is a bug in our sources or a driver we cannot run
// on, so the message names the program and carries the driver's log.
#include "desktop/GlProgram.h"

#include <vector>

namespace app::desktop {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  return s;
}

// Why a shader did not compile, or empty if it did.
std::string CompileProblem(GLuint shader, const char* what) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  return ok ? std::string() : what + InfoLog(shader, false);
}

}  // namespace

GlProgram::~GlProgram() {
  if (mProgram) glDeleteProgram(mProgram);
}

// Only the link's outcome is asked for, and the shaders' only when it failed: each question waits
// for the driver (in a browser, for another process), and a link that worked means both compiled.
bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  mProgram = glCreateProgram();
  glAttachShader(mProgram, vs);
  glAttachShader(mProgram, fs);
  glLinkProgram(mProgram);
  GLint ok = 0;
  glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string why = CompileProblem(vs, "vertex shader: ");
    if (why.empty()) why = CompileProblem(fs, "fragment shader: ");
    if (why.empty()) why = "program: " + InfoLog(mProgram, true);
    error = std::string(name) + " " + why;
    glDeleteProgram(mProgram);
    mProgram = 0;
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  return ok != 0;
}

}  // namespace app::desktop
