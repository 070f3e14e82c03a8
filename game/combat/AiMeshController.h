// The enemy's animated body: its animator's flags and triggers, and the box collider that
// lies down with it at death. Leans on the enemy animator controller's state names.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class AiMeshController : public engine::Component {
 public:
  engine::Ref<engine::Animator> mAnimator;     // set in the template
  engine::Ref<engine::BoxCollider> mCollider;  // the box on this object, taken by Initialize
  engine::Vector3 ColliderStartSize{1};

  void Fields(engine::FieldVisitor& v) override;

  // Once, from the enemy's Initialize: remembers the standing box.
  void Initialize();
  // Every parameter and state back to the controller's defaults, the box standing again.
  void Reset();
  // The box takes its depth as its height, so the body lies flat where it fell.
  void SetColliderForDie();

  // Layer 0 is walking or running. State changes land at the animator step of the frame.
  bool IsWalking() const;
  bool IsDodging() const;

  // Runs from 2.5 units per second, walks below that.
  void Walk(float speed);
  void Stop();
  void Die();
  void DodgeBack();
  void Block();
  void Attack();
  void StopAttack();

 private:
  engine::Animator* Anim() const;
  void SetBool(const char* name, bool value);
  void SetTrigger(const char* name);
  mutable bool mToldNoAnimator = false;
};

}  // namespace game
