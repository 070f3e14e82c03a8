// SpriteRenderer: a flat picture in the world (a shape sign over an enemy, a marker), drawn at
// its object's world pose, optionally turned to face the camera.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Fields: `sprite`, `color` (multiplies the picture), `size` (world units across and up,
/// before the object's scale), `flipX`, `flipY`, `billboard`. The picture lies in the object's
/// xy plane, its front seen by a camera looking along the object's +z; a billboard instead
/// turns to face the camera every draw, keeping the camera's up.
class SpriteRenderer final : public Component {
 public:
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  const Sprite& GetSprite() const { return mSprite; }
  void SetSprite(Sprite sprite) { mSprite = std::move(sprite); }
  Color GetColor() const { return mColor; }
  Vector2 GetSize() const { return mSize; }
  bool GetFlipX() const { return mFlipX; }
  bool GetFlipY() const { return mFlipY; }
  bool IsBillboard() const { return mBillboard; }

 private:
  Sprite mSprite;
  Color mColor{1.0f};
  Vector2 mSize{1.0f, 1.0f};
  bool mFlipX = false;
  bool mFlipY = false;
  bool mBillboard = false;
};

}  // namespace engine
