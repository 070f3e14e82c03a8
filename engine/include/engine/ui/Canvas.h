// Canvas: the root of a UI hierarchy. A screen canvas maps its rects onto the screen in
// pixels; a world canvas (a boss's health bar) keeps its own pose and measures in world units.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class CanvasRenderMode : int { ScreenSpaceOverlay = 0, WorldSpace = 1 };

template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr std::string_view names[] = {"ScreenSpaceOverlay", "WorldSpace"};
};

/// A screen canvas drives its own Transform: placed at its pivot in screen pixels (origin
/// bottom left, y up), unturned, and scaled by the scale factor, so that every rect below it
/// has its world position in screen pixels while its sizes are in reference units. Keep
/// screen canvases at the scene root (or under unscaled, unturned parents).
///
/// The scale factor follows the screen size: ratios of screen to reference width and height,
/// blended in log space by matchWidthOrHeight (0 = width only, 1 = height only). A reference
/// side of 0 means pixels as they are (factor 1).
///
/// A world canvas's Transform is the authored one; its rect is the RectTransform on the same
/// object (sizeDelta and pivot; anchors unused). World canvases are drawn, never hit.
///
/// Among canvases a higher sortingOrder is drawn later and hit first; equal orders go by
/// hierarchy order. A canvas below another canvas is part of the outer one.
class Canvas final : public Component {
 public:
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override { mNeedsLayout = true; }

  CanvasRenderMode GetRenderMode() const { return mRenderMode; }
  bool IsScreenSpace() const { return mRenderMode == CanvasRenderMode::ScreenSpaceOverlay; }
  int GetSortingOrder() const { return mSortingOrder; }
  Vector2 GetReferenceResolution() const { return mReferenceResolution; }
  float GetMatchWidthOrHeight() const { return mMatchWidthOrHeight; }
  void SetMatchWidthOrHeight(float m) {
    mMatchWidthOrHeight = m;
    mNeedsLayout = true;
  }

  /// Screen pixels per canvas unit for a screen of this size (1 on a world canvas).
  float ScaleFactorFor(float screenWidth, float screenHeight) const;
  /// The factor the last layout used.
  float GetScaleFactor() const { return mScaleFactor; }
  /// Nested in another canvas's hierarchy: laid out, drawn and hit as part of it.
  bool IsNested() const;

  /// Lays out this canvas and everything below it for a screen of this size (the UI
  /// system passes the current one).
  void Layout(float screenWidth, float screenHeight);
  /// Places every shown rect below `parent` inside `parentRect`, top down.
  static void LayoutBelow(Transform& parent, const UiRect& parentRect);
  /// Its settings changed, or it came back on, since its last layout.
  bool NeedsLayout() const { return mNeedsLayout; }
  /// The canvas's rect in its own frame as the last layout made it: the parent rect of the
  /// rects right below it.
  const UiRect& GetRect() const { return mRect; }

 private:
  CanvasRenderMode mRenderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int mSortingOrder = 0;
  Vector2 mReferenceResolution{1080, 1920};
  float mMatchWidthOrHeight = 0;
  float mScaleFactor = 1;
  UiRect mRect;
  bool mNeedsLayout = true;
};

}  // namespace engine
