// Graphic: what a rect shows (an image, a text), with its colour and whether touches stop
// on it. Needs a RectTransform on the same object to be drawn or hit.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  void Fields(FieldVisitor& v) override;

  Color GetColor() const { return mColor; }
  void SetColor(const Color& c) { mColor = c; }
  /// Touches stop on this graphic (even a fully transparent one) and go to its object.
  bool IsRaycastTarget() const { return mRaycastTarget; }
  void SetRaycastTarget(bool on) { mRaycastTarget = on; }

  RectTransform* GetRectTransform() const;

 private:
  Color mColor{1, 1, 1, 1};
  bool mRaycastTarget = true;
};

}  // namespace engine
