// A fire across the way: water puts it out, and it holds its stage until its flames are gone.
// Its flames come back with the level's reset. Leans on BaseTrap and the particle system.
#pragma once

#include "engine/fx/ParticleSystem.h"
#include "game/combat/BaseTrap.h"

namespace game {

class BaseElement;

class FireTrap : public BaseTrap {
 public:
  engine::Ref<engine::ParticleSystem> Fire;  // the trap's flames
  float StartEmissionRate = 0;               // the flames' rate at Initialize, put back by Reset

  void Fields(engine::FieldVisitor& v) override;
  void Initialize() override;
  // Done cleared and the flames burning as at the start, so a replayed level shows the fire
  // that tells the player to use water.
  void Reset() override;
  // Each water touch before the fire is out starts one more burn-out.
  virtual void OnElementTouched(BaseElement& element);
  void OnTriggerEnter(engine::Collider& other) override;
  bool HearsTrigger(const engine::Collider& other) const override;

 private:
  // Lowers the flames' rate by 400 particles per second until it is 0 or below.
  engine::TimedSequence IBurnOut();
};

}  // namespace game
