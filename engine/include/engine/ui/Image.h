// Image: a sprite drawn over its rect, optionally filled only in part (progress bars, health
// bars, a reward picture filling up). The front end resolves the sprite by name.
#pragma once

#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class ImageType : int { Simple = 0, Filled = 1 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial = 2 };

template <>
struct EnumNames<ImageType> {
  static constexpr std::string_view names[] = {"Simple", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial"};
};

/// Fill origin by method: horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top;
/// radial 0 = bottom, 1 = right, 2 = top, 3 = left, sweeping clockwise unless told otherwise.
class Image final : public Graphic {
 public:
  void Fields(FieldVisitor& v) override;

  const Sprite& GetSprite() const { return mSprite; }
  void SetSprite(const Sprite& s) { mSprite = s; }
  ImageType GetType() const { return mType; }
  FillMethod GetFillMethod() const { return mFillMethod; }
  int GetFillOrigin() const { return mFillOrigin; }
  void SetFillOrigin(int origin) { mFillOrigin = origin; }
  bool IsFillClockwise() const { return mFillClockwise; }
  bool IsPreserveAspect() const { return mPreserveAspect; }

  /// In [0, 1]; callers may pass any ratio (a health share below 0 on a killing hit).
  float GetFillAmount() const { return mFillAmount; }
  void SetFillAmount(float amount);

  /// The part of `rect` a horizontal or vertical fill shows, and the matching part of the
  /// sprite in [0, 1] texture coordinates. Simple and radial images give the whole rect (a
  /// radial fill is cut by the front end).
  struct FilledArea {
    UiRect rect;
    UiRect uv;
  };
  FilledArea GetFilledArea(const UiRect& rect) const;

 private:
  Sprite mSprite;
  ImageType mType = ImageType::Simple;
  FillMethod mFillMethod = FillMethod::Horizontal;
  int mFillOrigin = 0;
  bool mFillClockwise = true;
  bool mPreserveAspect = false;
  float mFillAmount = 1;
};

}  // namespace engine
