// Shake, vignette and flashes with their fades in game time; the shake's path is a fixed sum of
// sines, so a seeded run shakes the same way every time and needs no random numbers.
#include "engine/render/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Falls in a straight line from full strength at start to 0 at end: strength 0.8 over 10 to 12
// gives 0.4 at 11. The end <= start test also keeps the division away from zero.
float ScreenEffects::Fade::Now(double t) const {
  if (t >= end || end <= start) return 0;
  return strength * static_cast<float>((end - t) / (end - start));
}

ScreenEffects::ScreenEffects(Scene& scene) : mClock(scene.GetRuntime().GetClock()) {}

void ScreenEffects::OnPhase(FramePhase phase, float) {
  // Pruning once a frame only keeps the list short: a finished flash already reads as 0 and
  // FlashOf skips a dead target.
  if (phase != FramePhase::EndOfFrame) return;
  const double now = mClock.Time();
  std::erase_if(mFlashes, [now](const ObjectFlash& f) { return f.end <= now || !f.target; });
}

void ScreenEffects::Shake(float strength, float seconds) {
  const double now = mClock.Time();
  // The new strength is measured against what is left of the running shake, so a 0.6 shake is
  // dropped early in a 1.0 one but replaces it once past the middle.
  if (seconds <= 0 || strength <= mShake.Now(now)) return;
  mShake = {strength, now, now + seconds};
}

void ScreenEffects::Vignette(const Color& color, float seconds) {
  const double now = mClock.Time();
  if (seconds <= 0 || color.a <= mVignette.Now(now)) return;
  mVignette = {color.a, now, now + seconds};
  mVignetteColor = color;
}

void ScreenEffects::Flash(GameObject& target, const Color& color, float seconds) {
  if (seconds <= 0) return;
  const double now = mClock.Time();
  // One entry per object: a new flash restarts the old one, even if it is weaker.
  for (ObjectFlash& f : mFlashes)
    if (f.target.Get() == &target) {
      f = {Ref<GameObject>(&target), color, now, now + seconds};
      return;
    }
  mFlashes.push_back({Ref<GameObject>(&target), color, now, now + seconds});
}

void ScreenEffects::Clear() {
  mShake = {};
  mVignette = {};
  mFlashes.clear();
}

Vector2 ScreenEffects::ShakeOffset() const {
  const double t = mClock.Time();
  const float a = mShake.Now(t);
  if (a <= 0) return Vector2(0);
  // Time counts from the shake's own start, so every shake begins at the same point of the path.
  const double s = t - mShake.start;
  // Two unrelated frequencies per axis: a jolt, not a wobble along a line.
  const float x = static_cast<float>(0.7 * std::sin(s * 71.0) + 0.3 * std::sin(s * 113.0 + 1.3));
  // The weights add up to 1, so neither axis moves further than the faded strength.
  const float y = static_cast<float>(0.7 * std::cos(s * 59.0) + 0.3 * std::sin(s * 97.0 + 0.4));
  return Vector2(x, y) * a;
}

Color ScreenEffects::VignetteColor() const {
  Color c = mVignetteColor;
  c.a = mVignette.Now(mClock.Time());
  return c;
}

float ScreenEffects::VignetteRemaining() const {
  const double left = mVignette.end - mClock.Time();
  return mVignette.Now(mClock.Time()) > 0 ? static_cast<float>(left) : 0.0f;
}

// Flashes on the object or an ancestor count, and the strongest wins. color is written only when
// the result is above 0.
float ScreenEffects::FlashOf(const GameObject& object, Color& color) const {
  if (mFlashes.empty()) return 0;
  const double t = mClock.Time();
  float best = 0;
  for (const ObjectFlash& f : mFlashes) {
    const GameObject* target = f.target.Get();
    if (!target) continue;
    bool under = false;
    for (const Transform* p = &object.GetTransform(); p; p = p->GetParent())
      if (&p->GetGameObject() == target) {
        under = true;
        break;
      }
    if (!under) continue;
    const float a = Fade{1.0f, f.start, f.end}.Now(t);
    if (a > best) {
      best = a;
      color = f.color;
    }
  }
  return best;
}

}  // namespace engine
