// Dear ImGui calls for the test screen's controls. Rects come in drawable pixels from the top;
// ImGui measures in window units, so they are divided by the pixel density.
#include "desktop/ImGuiTestScreen.h"

#include <imgui.h>
#include <imgui_stdlib.h>

namespace app::desktop {

namespace {
constexpr ImU32 kText = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kShadow = IM_COL32(0, 0, 0, 200);
constexpr ImU32 kBoxFill = IM_COL32(20, 20, 30, 60);
constexpr ImU32 kBoxEdge = IM_COL32(255, 255, 255, 140);

constexpr ImGuiWindowFlags kControlWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                            ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                            ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing;

// Text with a dark outline so it reads over a bright sky and over the drawn lines.
void ShadowedText(ImDrawList& list, ImVec2 at, std::string_view text, float wrap, const ImVec4& clip) {
  const char* b = text.data();
  const char* e = b + text.size();
  ImFont* font = ImGui::GetFont();
  const float size = ImGui::GetFontSize();
  list.AddText(font, size, ImVec2(at.x + 1, at.y + 1), kShadow, b, e, wrap, &clip);
  list.AddText(font, size, at, kText, b, e, wrap, &clip);
}
}  // namespace

ImVec2 ImGuiTestScreen::Min(const Rect& r) const { return {r.x / mScale, r.y / mScale}; }
ImVec2 ImGuiTestScreen::Max(const Rect& r) const { return {(r.x + r.width) / mScale, (r.y + r.height) / mScale}; }

void ImGuiTestScreen::Box(const Rect& rect, std::string_view text) {
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  const ImVec2 min = Min(rect), max = Max(rect);
  list.AddRectFilled(min, max, kBoxFill);
  list.AddRect(min, max, kBoxEdge);
  // The title centred along the top edge, as a box shows it.
  const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
  ShadowedText(list, ImVec2((min.x + max.x - size.x) / 2, min.y + 4), text, 0, ImVec4(min.x, min.y, max.x, max.y));
}

void ImGuiTestScreen::Label(const Rect& rect, std::string_view text) {
  const ImVec2 min = Min(rect), max = Max(rect);
  ShadowedText(*ImGui::GetBackgroundDrawList(), min, text, max.x - min.x, ImVec4(min.x, min.y, max.x, max.y));
}

void ImGuiTestScreen::BeginControl(const Rect& rect) {
  const std::string name = "##control" + std::to_string(mControls++);
  const ImVec2 min = Min(rect), max = Max(rect);
  mControlRects.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
  ImGui::SetNextWindowPos(min);
  ImGui::SetNextWindowSize(ImVec2(max.x - min.x, max.y - min.y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin(name.c_str(), nullptr, kControlWindow);
  ImGui::PopStyleVar(3);
}

void ImGuiTestScreen::EndControl() { ImGui::End(); }

bool ImGuiTestScreen::Button(const Rect& rect, std::string_view text) {
  BeginControl(rect);
  const std::string label(text);
  const bool clicked = ImGui::Button(label.c_str(), ImGui::GetContentRegionAvail());
  EndControl();
  return clicked;
}

void ImGuiTestScreen::TextField(const Rect& rect, std::string& text) {
  BeginControl(rect);
  // As tall as the rect: the frame padding grows to fill it around one line of text.
  const float height = ImGui::GetContentRegionAvail().y;
  const float padY = (height - ImGui::GetFontSize()) / 2;
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, padY > 0 ? padY : 0));
  ImGui::SetNextItemWidth(-1);
  ImGui::InputText("##text", &text);
  ImGui::PopStyleVar();
  EndControl();
}

}  // namespace app::desktop
