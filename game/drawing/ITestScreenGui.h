// The immediate-mode controls the gesture test screen draws each GUI pass. The desktop front
// end implements them (with Dear ImGui); tests implement them to press buttons and type names.
#pragma once

#include <string>
#include <string_view>

namespace game {

class ITestScreenGui {
 public:
  // Screen pixels, y measured from the top of the screen.
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
  };

  virtual ~ITestScreenGui() = default;
  virtual void Box(const Rect& rect, std::string_view text) = 0;
  virtual void Label(const Rect& rect, std::string_view text) = 0;
  // True in the pass in which the button was clicked.
  virtual bool Button(const Rect& rect, std::string_view text) = 0;
  // Shows `text` and applies this pass's typing to it.
  virtual void TextField(const Rect& rect, std::string& text) = 0;
};

}  // namespace game
