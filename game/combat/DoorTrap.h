// A wooden door across the way: fire sets it alight, and a second after the touch it starts
// burning down until it is low enough to pass. Leans on BaseTrap.
#pragma once

#include "engine/core/GameObject.h"
#include "game/combat/BaseTrap.h"

namespace game {

class BaseElement;

class DoorTrap : public BaseTrap {
 public:
  engine::Ref<engine::GameObject> Fire;  // flames shown on the burning door

  void Fields(engine::FieldVisitor& v) override;
  void Reset() override;
  // Each fire touch before the door is done shows the flames and starts one more burn.
  virtual void OnElementTouched(BaseElement& element);
  void OnTriggerEnter(engine::Collider& other) override;
  bool HearsTrigger(const engine::Collider& other) const override;

 private:
  // Waits 1 s, then burns the door down to a random floor in [0.1, 0.15] of its height.
  engine::TimedSequence IBurn();
};

}  // namespace game
