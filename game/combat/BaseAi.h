// The base of every enemy: start pose kept for resets, health and the one-hit shield, the
// damage model by element (push, dodge, burn mark, haptic pulse), death, and the contacts
// through which elements reach it. Leans on the physics module and on AiMeshController.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/AiCustimizor.h"
#include "game/combat/AiMeshController.h"
#include "game/shared/eElementType.h"

namespace game {

class BaseElement;

class BaseAi : public engine::Component {
 public:
  engine::Ref<engine::Transform> mTransform;  // own transform, taken by Initialize
  engine::Ref<engine::Rigidbody> mRigidbody;
  engine::Ref<AiCustimizor> mCustimizer;  // optional
  engine::Ref<AiMeshController> mMeshController;
  std::vector<engine::Ref<engine::MeshRenderer>> mRenderers;  // darkened at death
  bool IsDead = false;
  bool HasShield = false;   // each life begins with a shield
  bool _HasShield = false;  // the shield of this life is still up
  float Health = 10;
  float _Health = 10;
  bool IsMoveEnabled = false;  // behaviour loops move the enemy only while set
  engine::Vector3 StartPosition{0};
  engine::Quaternion StartRotation{1, 0, 0, 0};
  engine::RigidbodyConstraints StartRigidbodyConstraints = engine::RigidbodyConstraints::None;
  std::vector<std::vector<engine::Color>> RenderersStartColor;  // [renderer][material]

  void Fields(engine::FieldVisitor& v) override;
  // Contacts can reach an enemy that no stage has initialised; it still knows where it is.
  void Awake() override;

  // Once per enemy at scene start, from its stage (the enemy's object may still be inactive).
  virtual void Initialize();
  // When its stage becomes the one being fought; kinds start their behaviour loop here.
  virtual void ActivateAi() {}
  // Back to the start of a life on a game reset: pose, body, colours, health, shield, animator.
  // The local scale is the melting kinds' business.
  virtual void Reset();
  // An element touched the enemy. Enemies' own elements, NONE and touches on the dead do nothing.
  virtual void OnElementTouched(BaseElement& element);
  // One hit; `direction` is a unit vector from the hit's source towards the enemy.
  virtual void TakeHit(float damage, eElementType type, const engine::Vector3& direction);
  // Death by the element of the killing hit (NONE for none). A second call does nothing.
  virtual void OnDie(eElementType lastHitElementType);

  // Elements reach the enemy by contact; a "Water" volume drowns it; the player's body coming
  // within reach makes it strike (an animation only: the player's hit volume loses the level).
  void OnCollisionEnter(const engine::Collision& collision) final;
  void OnTriggerEnter(engine::Collider& other) final;
  bool HearsTrigger(const engine::Collider& other) const final;

 protected:
  // The current player's transform, or null between a reset and the next player.
  engine::Transform* ActivePlayerTransform() const;
  // The body's velocity, set (not added); the body-less enemy of a practice scene only logs.
  void SetVelocity(const engine::Vector3& velocity);
  // The push of the ordinary damage model: along the hit, flattened onto the ground.
  void PushFlat(const engine::Vector3& direction, float speed);
  void HapticRequest();
  void DodgeBackUnlessDodging();
  // One frame of walking at the player along `toPlayer`: forward at `speed`, turning to face it.
  void StepTowards(const engine::Vector3& toPlayer, float speed);
  // The melee approach: after 0.1–0.25 s, walk or run at the player until within 1 unit, and
  // advance only while a walk or run state plays and moving is enabled. Ends with the death.
  engine::TimedSequence IApproach(float movementSpeed);
  // An ice body melting: a puddle below, then 1 of scale per second off all axes until under
  // half, then gone and `die`. The first shrink happens in the frame of the start.
  engine::TimedSequence IMeltDown(std::function<void()> die);
  // Says once per enemy that a reference the behaviour needs is not set.
  void ReportMissing(const char* what);

 private:
  std::vector<std::string> mReported;
};

}  // namespace game
