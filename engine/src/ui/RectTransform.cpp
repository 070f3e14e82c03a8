// Rect placement inside the parent rect, and the hand-over between anchored values and code
// that moves the Transform.
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
  v("anchorMin", mAnchorMin);
  v("anchorMax", mAnchorMax);
  v("pivot", mPivot);
  v("anchoredPosition", mAnchoredPosition);
  v("sizeDelta", mSizeDelta);
  // Built from a file or a template: the Transform is where the file put it. A later move
  // (Instantiate's pose) is then seen as a move. Only attached components have an info.
  if (!mHasPlaced && GetInfo() && GetScene().IsLoading()) {
    mPlacedLocal = Vector2(GetTransform().GetLocalPosition());
    mHasPlaced = true;
  }
}

void RectTransform::Awake() {
  // Added by code: the Transform as it is now is the layout's starting point.
  if (!mHasPlaced) {
    mPlacedLocal = Vector2(GetTransform().GetLocalPosition());
    mHasPlaced = true;
  }
  mUi = &GetScene().GetSystem<UiSystem>();
  GetTransform().SetWatcher(this);
}

void RectTransform::OnDestroy() {
  if (GetTransform().GetWatcher() == this) GetTransform().SetWatcher(nullptr);
  mUi = nullptr;
}

void RectTransform::OnTransformMoved(Transform&) {
  if (!mPlacing) NeedLayout();
}

void RectTransform::NeedLayout() {
  mNeedsLayout = true;
  if (mUi && !mQueued) {
    mQueued = true;
    mUi->Enqueue(*this);
  }
}

Vector2 RectTransform::AnchorReference(const UiRect& parentRect) const {
  const Vector2 lo = parentRect.min + mAnchorMin * parentRect.size;
  const Vector2 hi = parentRect.min + mAnchorMax * parentRect.size;
  return lo + (hi - lo) * mPivot;
}

Vector2 RectTransform::GetAnchoredPosition() const {
  Vector2 local(GetTransform().GetLocalPosition());
  if (!mHasPlaced || mAnchoredSet || local == mPlacedLocal) return mAnchoredPosition;
  // Moved since the last layout: what that layout will take over.
  UiRect parentRect;
  if (const Transform* p = GetTransform().GetParent())
    if (const auto* r = p->GetGameObject().GetComponent<RectTransform>()) parentRect = r->GetRect();
  return local - AnchorReference(parentRect);
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  mAnchoredPosition = p;
  mAnchoredSet = true;
  NeedLayout();
}

const UiRect& RectTransform::Place(const UiRect& parentRect) {
  const Vector2 anchorLo = parentRect.min + mAnchorMin * parentRect.size;
  const Vector2 anchorHi = parentRect.min + mAnchorMax * parentRect.size;
  const Vector2 size = (anchorHi - anchorLo) + mSizeDelta;
  const Vector2 reference = AnchorReference(parentRect);

  Transform& t = GetTransform();
  const Vector3 local = t.GetLocalPosition();
  if (!mHasPlaced) {
    mPlacedLocal = Vector2(local);
    mHasPlaced = true;
  }
  if (!mAnchoredSet && Vector2(local) != mPlacedLocal) {
    // Moved by code: follow it, and leave the Transform exactly as it was set.
    mAnchoredPosition = Vector2(local) - reference;
    mPlacedLocal = Vector2(local);
  } else {
    const Vector2 p = reference + mAnchoredPosition;
    mPlacing = true;
    t.SetLocalPosition(Vector3(p, local.z));
    mPlacing = false;
    mPlacedLocal = p;
  }
  mAnchoredSet = false;
  mNeedsLayout = false;
  mRect = UiRect{-mPivot * size, size};
  return mRect;
}

void RectTransform::SetDrivenRect(const UiRect& rect) {
  mRect = rect;
  mPlacedLocal = Vector2(GetTransform().GetLocalPosition());
  mHasPlaced = true;
  mAnchoredSet = false;
  mNeedsLayout = false;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Transform& t = GetTransform();
  const Vector2 lo = mRect.min, hi = mRect.Max();
  return {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({lo.x, hi.y, 0}), t.TransformPoint({hi.x, hi.y, 0}),
          t.TransformPoint({hi.x, lo.y, 0})};
}

UiRect RectTransform::GetScreenRect() const {
  auto corners = GetWorldCorners();
  Vector2 lo(corners[0]), hi(corners[0]);
  for (const Vector3& c : corners) {
    lo = glm::min(lo, Vector2(c));
    hi = glm::max(hi, Vector2(c));
  }
  return UiRect{lo, hi - lo};
}

Vector2 RectTransform::WorldToLocalPoint(const Vector3& world) const {
  return Vector2(GetTransform().InverseTransformPoint(world));
}

bool RectTransform::ContainsWorldPoint(const Vector3& world) const { return mRect.Contains(WorldToLocalPoint(world)); }

}  // namespace engine

namespace engine {

// Hidden rects are not laid out: one that comes into view is placed before anything hits or
// draws it.
void RectTransform::OnEnable() { NeedLayout(); }

}  // namespace engine
