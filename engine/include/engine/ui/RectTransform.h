// RectTransform: the rectangle of a UI object inside its parent's rectangle (anchors, pivot,
// anchored position, size). Sits beside the object's Transform, which stays its one pose.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiSystem;

/// Geometry, in the parent rect's local units — canvas units, which a screen canvas scales
/// to pixels and a world canvas by its own Transform's scale:
///   anchor points  = parent rect min + anchorMin / anchorMax × parent size
///   size           = (anchor max point − anchor min point) + sizeDelta
///   pivot position = lerp(anchor min point, anchor max point, pivot) + anchoredPosition
/// The pivot position is written into the Transform's local x and y (z is left alone), so on
/// a screen canvas the world position of every rect is its pivot in screen pixels.
///
/// Who leads, the anchored values or the Transform? The anchored values do, for as long as the
/// Transform stays where the layout (or the file, or AddComponent) left it. When code moves the
/// Transform — Instantiate at a world position under a rect, SetPosition, SetParent — the
/// layout takes the move over: the anchored position becomes the new offset from the anchors
/// and the Transform keeps exactly the position it was given. So a dot spawned at a touch
/// position stays under the finger, and its local position is its offset from the parent's
/// pivot. SetAnchoredPosition wins over a move made in the same frame. In scene files a rect
/// object's "position" key is not used (the anchored values place it), except on an instance
/// of an object template, where it places the copy the way Instantiate does.
///
/// The layout runs in the UI system at the start of the input phase and before drawing, and
/// at once on UiSystem::Layout(); GetRect() and the corners are those of the last layout.
/// It is incremental: a rect is placed again only when its own values were set, its Transform
/// was moved or re-parented, it came into view, or its parent's rect changed size or place (a
/// new screen size lays out everything). A dot left alone under the finger costs no frame
/// anything after the one that placed it.
class RectTransform final : public Component, public TransformWatcher {
 public:
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnTransformMoved(Transform& moved) override;

  Vector2 GetAnchorMin() const { return mAnchorMin; }
  void SetAnchorMin(const Vector2& a) {
    mAnchorMin = a;
    NeedLayout();
  }
  Vector2 GetAnchorMax() const { return mAnchorMax; }
  void SetAnchorMax(const Vector2& a) {
    mAnchorMax = a;
    NeedLayout();
  }
  Vector2 GetPivot() const { return mPivot; }
  void SetPivot(const Vector2& p) {
    mPivot = p;
    NeedLayout();
  }
  Vector2 GetSizeDelta() const { return mSizeDelta; }
  void SetSizeDelta(const Vector2& s) {
    mSizeDelta = s;
    NeedLayout();
  }
  // Current even between a code move and the next layout.
  Vector2 GetAnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);

  /// The rectangle in this object's local frame, the pivot at the origin.
  const UiRect& GetRect() const { return mRect; }
  /// Corners in world space: bottom left, top left, top right, bottom right (screen pixels
  /// on a screen canvas).
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Bounds of the world corners in x and y: the rectangle in pixels on a screen canvas.
  UiRect GetScreenRect() const;
  /// A world point (a screen pixel on a screen canvas) in this rect's local frame, relative
  /// to its pivot: where a child placed at that point sits.
  Vector2 WorldToLocalPoint(const Vector3& world) const;
  bool ContainsWorldPoint(const Vector3& world) const;

  /// Lays this rect out inside `parentRect` (the parent's rect in the parent's local frame)
  /// and returns its own rect. Called by the layout, top down.
  const UiRect& Place(const UiRect& parentRect);
  /// For a canvas root, whose rect the canvas decides and whose Transform it drives.
  void SetDrivenRect(const UiRect& rect);
  /// Waiting to be placed: changed since the last layout that reached it.
  bool NeedsLayout() const { return mNeedsLayout; }

 private:
  friend class UiSystem;
  // Marks this rect for the next layout and hands it to the UI system once.
  void NeedLayout();

  Vector2 mAnchorMin{0.5f};
  Vector2 mAnchorMax{0.5f};
  Vector2 mPivot{0.5f};
  Vector2 mAnchoredPosition{0};
  Vector2 mSizeDelta{100};

  // Where the pivot sits in the parent's frame for a zero anchored position.
  Vector2 AnchorReference(const UiRect& parentRect) const;

  UiRect mRect;
  Vector2 mPlacedLocal{0};  // the Transform's local x, y as the layout (or the build) left it
  bool mHasPlaced = false;
  bool mAnchoredSet = false;  // SetAnchoredPosition since the last layout: it leads
  bool mNeedsLayout = true;
  bool mQueued = false;     // in the UI system's list of rects to place
  bool mPlacing = false;    // the layout itself is moving the Transform
  UiSystem* mUi = nullptr;  // the scene's, once awake
};

}  // namespace engine
