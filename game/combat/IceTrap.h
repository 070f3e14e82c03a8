// A wall of ice across the way: fire melts it down in a cloud of steam from the moment it
// touches. Leans on BaseTrap.
#pragma once

#include "engine/core/GameObject.h"
#include "game/combat/BaseTrap.h"

namespace game {

class BaseElement;

class IceTrap : public BaseTrap {
 public:
  engine::Ref<engine::GameObject> Ice;    // the ice itself (the whole trap shrinks)
  engine::Ref<engine::GameObject> Steam;  // shown while it melts

  void Fields(engine::FieldVisitor& v) override;
  void Initialize() override;
  void Reset() override;
  // Each fire touch before the wall is done shows the steam and starts one more melt.
  virtual void OnElementTouched(BaseElement& element);
  void OnTriggerEnter(engine::Collider& other) override;
  bool HearsTrigger(const engine::Collider& other) const override;

 private:
  // Melts the wall down to a random floor in [0.1, 0.15] of its height, starting at once.
  engine::TimedSequence IScaleReverse();
};

}  // namespace game
