// Hit flashes, shakes and the loss vignette, asked of the engine's screen effects.
#include "game/ui/HitFeel.h"

#include "engine/core/Scene.h"
#include "engine/render/ScreenEffects.h"
#include "game/ui/InGameAudioControl.h"

namespace game {

// Turns hits into short screen effects through the scene's ScreenEffects system, keeping no state
// of its own. An enemy hit flashes in its element's tint and shakes the view only when heavy. A
// player hit shakes harder and longer, adds a red vignette and plays a sound.
engine::Color HitFeel::FlashColor(eElementType type) {
  switch (type) {
    case eElementType::EARTH:
      return {1.0f, 0.85f, 0.6f, 1};
    case eElementType::FIRE:
      return {1.0f, 0.55f, 0.15f, 1};
    case eElementType::WATER:
      return {0.45f, 0.75f, 1.0f, 1};
    case eElementType::AIR:
      return {0.9f, 1.0f, 0.95f, 1};
    case eElementType::ELECTRIC:
      return {0.85f, 0.8f, 1.0f, 1};
    // NONE, a hit without an element, flashes plain white.
    default:
      return {1, 1, 1, 1};
  }
}

void HitFeel::EnemyStruck(engine::GameObject& enemy, eElementType type, bool heavy) {
  auto& effects = enemy.GetScene().GetSystem<engine::ScreenEffects>();
  effects.Flash(enemy, FlashColor(type), kFlashSeconds);
  if (heavy) effects.Shake(kHeavyShake, kHeavyShakeSeconds);
}

void HitFeel::PlayerStruck(engine::Scene& scene) {
  auto& effects = scene.GetSystem<engine::ScreenEffects>();
  effects.Shake(kStruckShake, kStruckShakeSeconds);
  // The red outlasts the shake, 1.2 seconds against 0.6.
  effects.Vignette({0.85f, 0.05f, 0.05f, 0.75f}, kLossVignetteSeconds);
  InGameAudioControl::Cue("struck");
}

}  // namespace game
