// The bender: walks until within 10 units of the player, then stands and casts its element
// at the player every 4.5 s; a hit that finds it dodging at the cast cancels that cast, and
// any hit destroys its last element. Leans on BaseAi and the element factory.
#pragma once

#include "engine/core/GameObject.h"
#include "game/combat/BaseAi.h"

namespace game {

class BenderAi : public BaseAi {
 public:
  eElementType ElementType = eElementType::EARTH;  // what it casts; one of the five elements
  float MovementSpeed = 1.5f;
  engine::Ref<engine::Transform> BendPos;              // where its element is made, and the element's parent
  engine::Ref<engine::GameObject> CurrentBendElement;  // the element it cast last
  // Its own copy of the body's constraints: its death frees every axis.
  engine::RigidbodyConstraints StartRigidbodyConstraints = engine::RigidbodyConstraints::None;

  void Fields(engine::FieldVisitor& v) override;
  void Initialize() override;
  void ActivateAi() override;
  void Reset() override;
  void TakeHit(float damage, eElementType type, const engine::Vector3& direction) override;
  void OnDie(eElementType lastHitElementType) override;

 private:
  engine::TimedSequence ILogic();
  void DestroyBendElement();
};

}  // namespace game
