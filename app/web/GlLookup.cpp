// GL calls looked up by name, for SDL alone: its video code asks for the handful below to check
// extensions and the framebuffer. Emscripten's own lookup knows every GL call by name, and that
// table kept all of them in the page's code and script (about 10 KB of the download) though the
// renderer calls GL directly. A name not here is answered as unknown, which SDL copes with.
#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <iterator>

namespace {

using Entry = __eglMustCastToProperFunctionPointerType;

struct Named {
  const char* name;
  Entry entry;
};

const Named kCalls[] = {
    {"glGetString", reinterpret_cast<Entry>(&glGetString)},
    {"glGetStringi", reinterpret_cast<Entry>(&glGetStringi)},
    {"glGetIntegerv", reinterpret_cast<Entry>(&glGetIntegerv)},
    {"glGetError", reinterpret_cast<Entry>(&glGetError)},
    {"glBindFramebuffer", reinterpret_cast<Entry>(&glBindFramebuffer)},
    {"glGetFramebufferAttachmentParameteriv", reinterpret_cast<Entry>(&glGetFramebufferAttachmentParameteriv)},
};

}  // namespace

extern "C" Entry eglGetProcAddress(const char* name) {
  if (name == nullptr) return nullptr;
  for (const Named& call : kCalls)
    if (std::strcmp(call.name, name) == 0) return call.entry;
  return nullptr;
}
