// The colour and touch flag every drawable UI component shares.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
  v("color", mColor);
  v("raycastTarget", mRaycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
