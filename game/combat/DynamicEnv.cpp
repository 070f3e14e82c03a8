// Movable prop: pushes by element and the return to the start pose.
#include "game/combat/DynamicEnv.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/TouchSources.h"

namespace game {

// Remembers where a prop stood, lets air and water elements push its body, and undoes the push on
// Reset. Initialize has to run before Reset: until then the stored pose is the origin with no
// rotation, and Reset would send the prop there.
void DynamicEnv::Fields(engine::FieldVisitor& v) {
  BaseEnv::Fields(v);
  v("mRigidbody", mRigidbody);
}

void DynamicEnv::Initialize() {
  engine::Transform& t = GetTransform();
  StartPosition = t.GetPosition();
  StartRotation = t.GetRotation();
  if (!mRigidbody) mRigidbody = GetComponent<engine::Rigidbody>();
}

void DynamicEnv::Reset() {
  if (mRigidbody) {
    // Both velocities are cleared along with the move, or the prop would drift away from its start
    // pose with the speed of the last push. Without a body the pose is still restored.
    mRigidbody->SetVelocity(engine::Vector3(0));
    mRigidbody->SetAngularVelocity(engine::Vector3(0));
  }
  GetTransform().SetPositionAndRotation(StartPosition, StartRotation);
}

void DynamicEnv::OnElementTouched(BaseElement& element) {
  if (!mRigidbody) return;
  float force = 0;
  if (element.ElementType == eElementType::AIR) force = 200;
  if (element.ElementType == eElementType::WATER) force = 100;
  // Fire, earth and the other types leave the force at 0 and stop here.
  if (force <= 0) return;
  mRigidbody->AddExplosionForce(force, element.GetTransform().GetPosition(), 10, 0, engine::ForceMode::Force);
}

bool DynamicEnv::HearsTrigger(const engine::Collider& other) const { return IsElementTouch(other.GetGameObject()); }

void DynamicEnv::OnTriggerEnter(engine::Collider& other) {
  if (BaseElement* element = TouchingElement(other.GetGameObject())) OnElementTouched(*element);
}

}  // namespace game
