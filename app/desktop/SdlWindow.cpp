// Window and context creation. The context is OpenGL ES 3.0 on every platform (on desktop Mesa
// hands out a newer ES, which is fine), with a depth buffer for the 3D pass.
#include "desktop/SdlWindow.h"

#include <SDL2/SDL.h>

namespace app::desktop {

SdlWindow::~SdlWindow() {
  if (mContext) SDL_GL_DeleteContext(mContext);
  if (mWindow) SDL_DestroyWindow(mWindow);
  if (mVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool fullscreen, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  mVideo = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the screen's size from the start: a bare X server has no window manager to grow it.
    if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0) width = mode.w, height = mode.h;
  }
  mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!mWindow) {
    error = std::string("SDL window: ") + SDL_GetError();
    return false;
  }
  mContext = SDL_GL_CreateContext(mWindow);
  if (!mContext) {
    error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  SetVsync(true);
  return true;
}

void SdlWindow::SetVsync(bool on) { mVsync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on; }

ScreenGeometry SdlWindow::Geometry() const {
  ScreenGeometry g;
  SDL_GetWindowSize(mWindow, &g.windowWidth, &g.windowHeight);
  SDL_GL_GetDrawableSize(mWindow, &g.drawableWidth, &g.drawableHeight);
  return g;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(mWindow); }

}  // namespace app::desktop
