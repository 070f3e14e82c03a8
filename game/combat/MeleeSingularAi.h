// The single-element enemy: a shape floats above it, and only the element of that shape hurts
// it, tenfold. Leans on MeleeAi and on the shape sprites of Globals.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/combat/MeleeAi.h"

namespace game {

class MeleeSingularAi : public MeleeAi {
 public:
  engine::Ref<engine::SpriteRenderer> mTarget;     // the shape sign above the enemy
  eElementType ElementType = eElementType::EARTH;  // the one element that hurts it

  void Fields(engine::FieldVisitor& v) override;
  // Picks the sign's shape and keeps it hidden until the stage is fought.
  void Initialize() override;
  void ActivateAi() override;
  // Its element does ten times the damage, any other none, yet still pushes, dodges and burns.
  void TakeHit(float damage, eElementType type, const engine::Vector3& direction) override;
  void OnDie(eElementType lastHitElementType) override;

 private:
  void ShowSign(bool shown);
};

}  // namespace game
