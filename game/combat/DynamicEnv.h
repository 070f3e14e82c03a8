// A movable prop of a level: air and water blow it away, and the level's reset puts it back
// where it stood. Leans on the physics module's explosion force.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BaseEnv.h"

namespace game {

class BaseElement;

class DynamicEnv : public BaseEnv {
 public:
  engine::Ref<engine::Rigidbody> mRigidbody;  // from the template, or the body on its own object

  void Fields(engine::FieldVisitor& v) override;
  // Records the start pose and finds the body if none was assigned.
  void Initialize() override;
  // Still, and back at the start pose.
  void Reset() override;
  // Air pushes with force 200, water with 100, from the element's place within 10 units.
  virtual void OnElementTouched(BaseElement& element);
  void OnTriggerEnter(engine::Collider& other) override;
  bool HearsTrigger(const engine::Collider& other) const override;

 private:
  engine::Vector3 StartPosition{0};
  engine::Quaternion StartRotation{1, 0, 0, 0};
};

}  // namespace game
