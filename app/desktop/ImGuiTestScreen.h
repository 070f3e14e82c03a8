// The gesture test screen's controls drawn with Dear ImGui, one GUI pass at a time.
// Implements: the box and the labels as plain drawing (they take no clicks, so strokes pass
// under them), buttons and the text field each in a small borderless window at its rect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/drawing/ITestScreenGui.h"

struct ImVec2;

namespace app::desktop {

// Lives for one GUI pass, between ImGui::NewFrame and ImGui::Render.
class ImGuiTestScreen : public game::ITestScreenGui {
 public:
  // `pixelsPerUnit`: drawable pixels per ImGui unit (the window's pixel density).
  explicit ImGuiTestScreen(float pixelsPerUnit) : mScale(pixelsPerUnit > 0 ? pixelsPerUnit : 1) {}

  void Box(const Rect& rect, std::string_view text) override;
  void Label(const Rect& rect, std::string_view text) override;
  bool Button(const Rect& rect, std::string_view text) override;
  void TextField(const Rect& rect, std::string& text) override;

  // Where this pass put controls that take the mouse (buttons, fields), in ImGui units: a press
  // there is ImGui's, a press anywhere else is the game's.
  const std::vector<Rect>& Controls() const { return mControlRects; }

 private:
  // Opens the window a widget sits in; the name depends only on the call's place in the pass,
  // so a control keeps its identity (and the text field its focus) from frame to frame.
  void BeginControl(const Rect& rect);
  void EndControl();
  ImVec2 Min(const Rect& rect) const;
  ImVec2 Max(const Rect& rect) const;

  float mScale;
  int mControls = 0;
  std::vector<Rect> mControlRects;
};

}  // namespace app::desktop
