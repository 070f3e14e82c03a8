// Dear ImGui on the runner's window and GL context: it sees the SDL events first and the game
// gets the ones it does not want; each frame the scene is drawn, then the test screen's GUI
// pass runs and ImGui draws it on top.
#include "desktop/GestureLab.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>
#include <filesystem>
#include <system_error>
#include <vector>

#include "desktop/DesktopRunner.h"
#include "desktop/ImGuiTestScreen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/drawing/Test.h"

namespace app {

namespace {

class GestureLabOverlay : public WindowExtension {
 public:
  bool Start(SDL_Window* window, engine::Runtime& rt, std::string& error) override {
    // S writes straight into the data folder, which a fresh one may not be yet.
    std::error_code ec;
    std::filesystem::create_directories(rt.GetServices().dataFolder->Path(), ec);
    if (ec) rt.GetLog().Write("the data folder cannot be made: " + ec.message());

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing to remember between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, SDL_GL_GetCurrentContext())) {
      error = "Dear ImGui cannot start on the window";
      ImGui::DestroyContext();
      return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
      error = "Dear ImGui cannot start on the OpenGL ES 3 context";
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext();
      return false;
    }
    mStarted = true;
    return true;
  }

  // Mouse events go by where they happen, against the controls of the last pass, rather than
  // by ImGui's hover state, which is a frame behind the events and would let a quick press
  // next to a button slip through to the wrong side.
  bool Event(const SDL_Event& e) override {
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
      case SDL_MOUSEMOTION:
        SeeMouse(e.motion.x, e.motion.y);
        return mImGuiPress;
      case SDL_MOUSEBUTTONDOWN:
        SeeMouse(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) mImGuiPress = OverControl(e.button.x, e.button.y);
        return OverControl(e.button.x, e.button.y);
      // A release always reaches the game, so a stroke that ends over a button still ends.
      case SDL_MOUSEBUTTONUP:
        SeeMouse(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) mImGuiPress = false;
        return false;
      case SDL_MOUSEWHEEL:
        return ImGui::GetIO().WantCaptureMouse;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) mMouseInside = false;
        return false;
      // While the text field has the keys, T and S are letters of the name.
      case SDL_KEYDOWN:
      case SDL_KEYUP:
      case SDL_TEXTINPUT:
      case SDL_TEXTEDITING:
        return ImGui::GetIO().WantCaptureKeyboard;
      default:
        return false;
    }
  }

  void Draw(engine::Scene& scene, int, int) override {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The backend polls SDL's global mouse state, which on X11 can lag behind the events (it
    // is refreshed from raw input that synthetic and remote pointers do not send); the events
    // say where the pointer is.
    if (mMouseInside) ImGui::GetIO().MousePos = mMouse;
    ImGui::NewFrame();
    desktop::ImGuiTestScreen gui(ImGui::GetIO().DisplayFramebufferScale.x);
    if (game::Test* test = scene.FindObjectOfType<game::Test>()) test->OnGUI(gui);
    mControls = gui.Controls();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }

  void Stop() override {
    if (!mStarted) return;
    mStarted = false;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }

 private:
  void SeeMouse(Sint32 x, Sint32 y) {
    mMouse = ImVec2(static_cast<float>(x), static_cast<float>(y));
    mMouseInside = true;
  }
  bool OverControl(Sint32 x, Sint32 y) const {
    const auto px = static_cast<float>(x), py = static_cast<float>(y);
    for (const auto& r : mControls)
      if (px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height) return true;
    return false;
  }

  bool mStarted = false;
  std::vector<game::ITestScreenGui::Rect> mControls;  // from the last GUI pass, in ImGui units
  bool mImGuiPress = false;                           // the held button went down on a control
  ImVec2 mMouse{-FLT_MAX, -FLT_MAX};                  // window units, from the events
  bool mMouseInside = false;
};

}  // namespace

std::optional<int> RunGestureLab(const Options& options, std::chrono::steady_clock::time_point started,
                                 std::string& whyNot) {
  Options lab = options;
  lab.scene = kGestureLabScene;
  GestureLabOverlay overlay;
  return RunDesktop(lab, started, whyNot, &overlay);
}

}  // namespace app
