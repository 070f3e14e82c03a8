// Canvas scaling and the top-down layout of a canvas's rects.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::LayoutBelow(Transform& parent, const UiRect& parentRect) {
  for (Transform* child : parent.Children()) {
    // Hidden panels are laid out when they show: their rects ask for it as they come on.
    if (!child->GetGameObject().IsActiveSelf()) continue;
    // A plain Transform among rects is a point: children anchor to its origin.
    UiRect rect;
    if (auto* r = child->GetGameObject().GetComponent<RectTransform>()) rect = r->Place(parentRect);
    LayoutBelow(*child, rect);
  }
}

void Canvas::Fields(FieldVisitor& v) {
  v("renderMode", mRenderMode);
  v("sortingOrder", mSortingOrder);
  v("referenceResolution", mReferenceResolution);
  v("matchWidthOrHeight", mMatchWidthOrHeight);
}

void Canvas::Awake() {
  UiSystem& ui = GetScene().GetSystem<UiSystem>();
  ui.AddCanvas(*this);
  // Rects have their places before anyone's Start reads them.
  if (!IsNested()) {
    const Screen& screen = *GetRuntime().GetServices().screen;
    Layout(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  }
}

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight) const {
  if (!IsScreenSpace()) return 1;
  const Vector2 ref = mReferenceResolution;
  if (ref.x <= 0 || ref.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float match = Math::Clamp01(mMatchWidthOrHeight);
  const float logW = std::log2(screenWidth / ref.x);
  const float logH = std::log2(screenHeight / ref.y);
  return std::exp2(logW + (logH - logW) * match);
}

bool Canvas::IsNested() const {
  for (Transform* p = GetTransform().GetParent(); p; p = p->GetParent())
    if (p->GetGameObject().GetComponent<Canvas>()) return true;
  return false;
}

void Canvas::Layout(float screenWidth, float screenHeight) {
  Transform& t = GetTransform();
  auto* own = GetComponent<RectTransform>();
  const Vector2 pivot = own ? own->GetPivot() : Vector2(0.5f);
  UiRect rect;
  if (IsScreenSpace()) {
    mScaleFactor = ScaleFactorFor(screenWidth, screenHeight);
    const Vector2 size = Vector2(screenWidth, screenHeight) / mScaleFactor;
    t.SetPosition(Vector3(pivot * Vector2(screenWidth, screenHeight), 0));
    t.SetRotation(Math::Identity);
    t.SetLocalScale(Vector3(mScaleFactor));
    rect = UiRect{-pivot * size, size};
  } else {
    mScaleFactor = 1;
    const Vector2 size = own ? own->GetSizeDelta() : Vector2(0);
    rect = UiRect{-pivot * size, size};
  }
  mRect = rect;
  mNeedsLayout = false;
  if (own) own->SetDrivenRect(rect);
  LayoutBelow(t, rect);
}

}  // namespace engine
