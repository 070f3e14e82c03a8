// Text: a line or block of text drawn in its rect (level captions, percentages, button
// labels). The front end lays the glyphs out with its font.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::string_view names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class Text final : public Graphic {
 public:
  void Fields(FieldVisitor& v) override;

  const std::string& GetText() const { return mText; }
  void SetText(std::string text) { mText = std::move(text); }
  /// In canvas units (reference pixels on a screen canvas).
  int GetFontSize() const { return mFontSize; }
  TextAnchor GetAlignment() const { return mAlignment; }
  bool IsBold() const { return mBold; }

 private:
  std::string mText;
  int mFontSize = 14;
  TextAnchor mAlignment = TextAnchor::UpperLeft;
  bool mBold = false;
};

}  // namespace engine
