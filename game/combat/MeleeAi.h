// The melee enemy: walks straight at the player, and may carry a visible shield that the first
// element touch knocks away. Leans on BaseAi's damage model and approach.
#pragma once

#include "engine/core/GameObject.h"
#include "game/combat/BaseAi.h"

namespace game {

class MeleeAi : public BaseAi {
 public:
  float MovementSpeed = 1.5f;              // units per second; 2.5 and more runs
  engine::Ref<engine::GameObject> Shield;  // the shield the look randomiser showed, if any

  void Fields(engine::FieldVisitor& v) override;
  void Initialize() override;
  void ActivateAi() override;
  void Reset() override;
  // The shield object goes on every touch, before the base looks at owner, death and type.
  void OnElementTouched(BaseElement& element) override;

 protected:
  engine::TimedSequence ILogic() { return IApproach(MovementSpeed); }
};

}  // namespace game
