// A linked GLSL ES 3.00 program and its uniform locations, looked up once.
// Implements: compile and link with the driver's message on failure, uniform lookup.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace app::desktop {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False, with the compiler's or linker's words in `error`, when the sources do not build.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
  GLuint Id() const { return mProgram; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(mProgram, name); }
  void Use() const { glUseProgram(mProgram); }

 private:
  GLuint mProgram = 0;
};

}  // namespace app::desktop
