// The game's window and its OpenGL ES 3.0 context, through SDL.
// Implements: portrait window (sized, resizable or full screen), GLES 3.0 context, vsync when
// the driver has it, drawable size in pixels, buffer swap.
#pragma once

#include <SDL2/SDL_video.h>

#include <string>

#include "desktop/InputBridge.h"

namespace app::desktop {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False, with SDL's reason, when there is no display to open a window on or no GLES 3 context.
  bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
  // Swapping waits for the display's refresh.
  bool HasVsync() const { return mVsync; }
  void SetVsync(bool on);
  ScreenGeometry Geometry() const;
  void Swap();
  SDL_Window* Handle() const { return mWindow; }

 private:
  SDL_Window* mWindow = nullptr;
  SDL_GLContext mContext = nullptr;
  bool mVsync = false;
  bool mVideo = false;
};

}  // namespace app::desktop
