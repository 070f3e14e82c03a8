// How a hit reads on screen: a flash over the struck enemy tinted by the element, a shake of
// the view for heavy hits and when the player is struck, and the red moment of a loss. Drawn
// only, through the scene's screen effects: no transform, collider or rule is touched.
#pragma once

#include "engine/core/GameObject.h"
#include "game/shared/eElementType.h"

namespace game {

class HitFeel {
 public:
  // An element reached an enemy; `heavy` for a boulder, a strike, or any hit on a boss.
  static void EnemyStruck(engine::GameObject& enemy, eElementType type, bool heavy);
  // The player was struck: the level is lost this frame.
  static void PlayerStruck(engine::Scene& scene);
  // The flash tint of an element's hit.
  static engine::Color FlashColor(eElementType type);

  static constexpr float kFlashSeconds = 0.25f;
  static constexpr float kHeavyShake = 0.012f, kHeavyShakeSeconds = 0.25f;
  static constexpr float kStruckShake = 0.03f, kStruckShakeSeconds = 0.6f;
  static constexpr float kLossVignetteSeconds = 1.2f;
};

}  // namespace game
