// Animator flags and triggers of an enemy body by the names its controller declares; a body
// without an animator says so once in the log and stands still.
#include "game/combat/AiMeshController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {
// Turns behaviour calls into animator parameters and answers pose questions from the animator's
// current state. All animator access goes through Anim, so without an animator each command does
// nothing and each query is false. Initialize finds the box and stores its size; until it has run,
// Reset and SetColliderForDie leave the box alone.
constexpr float kRunSpeed = 2.5f;
}

void AiMeshController::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("mAnimator", mAnimator);
}

void AiMeshController::Initialize() {
  mCollider = GetComponent<engine::BoxCollider>();
  if (mCollider) {
    ColliderStartSize = mCollider->GetSize();
  } else {
    GetRuntime().GetLog().Write(GetGameObject().GetName() +
                                ": AiMeshController has no BoxCollider on its object; the body will not lie down");
  }
}

void AiMeshController::Reset() {
  if (engine::Animator* a = Anim()) a->Rebind();
  if (mCollider) mCollider->SetSize(ColliderStartSize);
}

void AiMeshController::SetColliderForDie() {
  if (!mCollider) return;
  const engine::Vector3 s = mCollider->GetSize();
  // A box of 1 × 2 × 0.5 becomes 1 × 0.5 × 0.5; a repeated call changes nothing, since the height
  // then equals the depth.
  mCollider->SetSize({s.x, s.z, s.z});
}

bool AiMeshController::IsWalking() const {
  const engine::Animator* a = Anim();
  return a && (a->IsInState("Walk") || a->IsInState("Run"));
}

bool AiMeshController::IsDodging() const {
  const engine::Animator* a = Anim();
  return a && a->IsInState("Dodging Back");
}

void AiMeshController::Walk(float speed) {
  // The two flags are complementary, so a change of pace clears the other one: 2.5 sets Run, 1.5
  // sets Walk.
  SetBool("Run", speed >= kRunSpeed);
  SetBool("Walk", speed < kRunSpeed);
}

void AiMeshController::Stop() {
  SetBool("Run", false);
  SetBool("Walk", false);
}

void AiMeshController::Die() { SetBool("Dead", true); }
void AiMeshController::DodgeBack() { SetTrigger("DodgeBack"); }
void AiMeshController::Block() { SetTrigger("Block"); }
void AiMeshController::Attack() { SetTrigger("Attack"); }

void AiMeshController::StopAttack() {
  if (engine::Animator* a = Anim()) a->ResetTrigger("Attack");
}

engine::Animator* AiMeshController::Anim() const {
  if (engine::Animator* a = mAnimator.Get()) return a;
  // The flag is mutable because const queries such as IsWalking, asked every frame by the
  // behaviour loops, also come through here and must not log each time.
  if (!mToldNoAnimator) {
    mToldNoAnimator = true;
    GetRuntime().GetLog().Write(GetGameObject().GetName() +
                                ": AiMeshController has no mAnimator; the body does not move");
  }
  return nullptr;
}

void AiMeshController::SetBool(const char* name, bool value) {
  if (engine::Animator* a = Anim()) a->SetBool(name, value);
}

void AiMeshController::SetTrigger(const char* name) {
  if (engine::Animator* a = Anim()) a->SetTrigger(name);
}

}  // namespace game
