// ScreenEffects: what the front end adds on top of the scene for a moment, drawn only: a shake
// of the view, a coloured vignette at the screen's edges, a flash over one object's meshes.
// Game code asks for them; nothing here moves a transform, so play is the same with or without.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Clock;
class GameObject;

struct ObjectFlash {
  Ref<GameObject> target;  // its meshes and those of everything below it
  Color color;
  double start, end;  // game time
};

/// Every effect fades linearly from its full strength to nothing over its seconds of game time
/// (a time scale of 0 holds it). A new request of the same kind replaces the old one only when
/// it is the stronger at that moment, so a light hit never cuts a heavy shake short.
class ScreenEffects final : public SceneSystem {
 public:
  explicit ScreenEffects(Scene& scene);
  void OnPhase(FramePhase phase, float deltaTime) override;

  /// `strength`: the largest offset, as a fraction of the screen's height.
  void Shake(float strength, float seconds);
  /// `color`'s alpha is the vignette's strength at the edges when it starts.
  void Vignette(const Color& color, float seconds);
  void Flash(GameObject& target, const Color& color, float seconds);
  /// Ends every effect at once (a new run starts on a calm screen).
  void Clear();

  /// Offset of the whole view now, in fractions of the screen's height (x right, y up).
  Vector2 ShakeOffset() const;
  /// The vignette's colour now; alpha 0 when there is none.
  Color VignetteColor() const;
  /// How strongly (0..1) `object` is flashed now, counting flashes of its parents, and with
  /// which colour. 0 when none applies.
  float FlashOf(const GameObject& object, Color& color) const;
  bool AnyFlash() const { return !mFlashes.empty(); }
  /// Seconds left of the vignette (0 when none): the end screen holds back while it shows.
  float VignetteRemaining() const;

 private:
  struct Fade {
    float strength = 0;
    double start = 0, end = 0;
    float Now(double t) const;
  };
  const Clock& mClock;
  Fade mShake, mVignette;
  Color mVignetteColor{0};
  std::vector<ObjectFlash> mFlashes;
};

}  // namespace engine
