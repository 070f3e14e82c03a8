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

GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(s, false);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (mProgram) glDeleteProgram(mProgram);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
  std::string why;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, why);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, why) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    error = std::string(name) + " " + why;
    return false;
  }
  mProgram = glCreateProgram();
  glAttachShader(mProgram, vs);
  glAttachShader(mProgram, fs);
  glLinkProgram(mProgram);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = std::string(name) + " program: " + InfoLog(mProgram, true);
    glDeleteProgram(mProgram);
    mProgram = 0;
    return false;
  }
  return true;
}

}  // namespace app::desktop
