// Image fields, the clamped fill amount and the part of the rect a linear fill shows.
#include "engine/ui/Image.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", mSprite);
  v("imageType", mType);  // "type" names the component class in files
  v("fillMethod", mFillMethod);
  v("fillOrigin", mFillOrigin);
  v("fillClockwise", mFillClockwise);
  v("preserveAspect", mPreserveAspect);
  v("fillAmount", mFillAmount);
  SetFillAmount(mFillAmount);  // a file may hold any ratio too
}

void Image::SetFillAmount(float amount) { mFillAmount = Math::Clamp01(amount); }

Image::FilledArea Image::GetFilledArea(const UiRect& rect) const {
  FilledArea area{rect, UiRect{Vector2(0), Vector2(1)}};
  if (mType != ImageType::Filled || mFillMethod == FillMethod::Radial) return area;
  const int axis = mFillMethod == FillMethod::Horizontal ? 0 : 1;
  area.rect.size[axis] *= mFillAmount;
  area.uv.size[axis] = mFillAmount;
  if (mFillOrigin == 1) {  // filling from the right or the top
    area.rect.min[axis] += rect.size[axis] - area.rect.size[axis];
    area.uv.min[axis] = 1 - mFillAmount;
  }
  return area;
}

}  // namespace engine
