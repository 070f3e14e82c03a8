// Earth: gathering with the engine's smooth damp, the throw, and the shatter into debris
// bodies; the random draws come from the runtime's generator.
#include "game/player/Earth.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/shared/ElementRules.h"
#include "game/shared/Tags.h"

namespace game {

namespace {
// Runs the boulder as a set of per-part sequences. Initialize displaces the parts and starts one
// IScale and one ICollect for each; the last part's ICollect raises IsCollectFinished, and the
// last part's IScale waits for that flag before it calls Throw. A collision leads to OnCrashed,
// before or after the throw: it stops those sequences, sets IsCrashed so that no throw follows,
// and turns the parts into free bodies that IScaleReverse shrinks. Parts and PartStartPos share
// one index.
constexpr float kThrowSpeed = kBoulderSpeed;
constexpr float kLifeAfterThrow = 2;
constexpr float kPieceLife = 3;
}  // namespace

void Earth::Fields(engine::FieldVisitor& v) {
  BaseElement::Fields(v);
  v("mCollider", mCollider);
  v("Parts", Parts);
  v("PartMeshes", PartMeshes);
}

void Earth::Initialize(eOwner owner) {
  mTransform = &GetTransform();
  Owner = owner;
  engine::Random& random = GetRuntime().GetRandom();
  // The throw comes out of the last part's IScale, so Parts needs at least one entry, and no entry
  // may be empty because each is dereferenced here.
  for (int i = 0; i < static_cast<int>(Parts.size()); ++i) {
    engine::Transform& part = *Parts[i];
    part.SetRotation(engine::Math::Euler(0, 0, random.Range(-180.0f, 180.0f)));
    const engine::Vector3 p = part.GetLocalPosition();
    // Stored before the part is moved and before ICollect starts, which looks it up by index.
    // Initialize may run only once, since a second call would append another set behind the first.
    PartStartPos.push_back(p);
    // Below and twice as far out as its place, so the parts visibly rise and close in.
    part.SetLocalPosition({p.x, p.y - 1.5f, p.z});
    // Adding x to itself doubles it: a part placed at local (0.4, 0.2, 1) starts from (0.8, -1.3,
    // 1), while one with x 0 is only lowered.
    part.SetLocalPosition(part.GetLocalPosition() + engine::Vector3(part.GetLocalPosition().x, 0, 0));
    cScale = StartSequence(IScale(i));
    cCollect = StartSequence(ICollect(i));
  }
  if (owner == eOwner::ENEMY) SetColor({0.5f, 0.5f, 0.5f, 1});
}

void Earth::SetColor(const engine::Color& color) {
  if (PartMeshes.size() < Parts.size())
    GetRuntime().GetLog().Write("Earth '" + GetGameObject().GetName() + "': PartMeshes has " +
                                std::to_string(PartMeshes.size()) + " entries for " + std::to_string(Parts.size()) +
                                " parts; the parts without a mesh keep their colour");
  for (std::size_t i = 0; i < Parts.size() && i < PartMeshes.size(); ++i)
    if (PartMeshes[i]) PartMeshes[i]->GetMaterial(0).color = color;
}

engine::TimedSequence Earth::ICollect(int index) {
  co_await engine::WaitForSeconds(static_cast<float>(index) * 0.1f);
  const float smoothTime = 0.1f;
  const float maxSpeed = 250;
  // SmoothDamp carries the part's speed from frame to frame in this variable, so it must outlive
  // each wait; as a local, it is separate for each part.
  engine::Vector3 velocity(0);
  engine::Ref<engine::Transform> part = Parts[index];
  const engine::Vector3 home = PartStartPos[index];
  while (part && engine::Math::Distance(part->GetLocalPosition(), home) > 0.1f) {
    part->SetLocalPosition(
        engine::Math::SmoothDamp(part->GetLocalPosition(), home, velocity, smoothTime, maxSpeed, DeltaTime()));
    co_await engine::NextFrame();
  }
  // The loop ends within 0.1 of home, so the remaining gap is closed in one step.
  if (part) part->SetLocalPosition(home);
  // Set even if the last part no longer exists, because IScale would otherwise wait for the flag
  // without end.
  if (index == static_cast<int>(Parts.size()) - 1) IsCollectFinished = true;
  co_await engine::NextFrame();
}

engine::TimedSequence Earth::IScale(int index) {
  co_await engine::WaitForSeconds(static_cast<float>(index) * 0.1f);
  const float target = GetRuntime().GetRandom().Range(0.8f, 1.2f);
  engine::Ref<engine::Transform> part = Parts[index];
  while (part && part->GetLocalScale().x < target) {
    const float grow = 10 * DeltaTime();
    engine::Vector3 scale = part->GetLocalScale();
    // Snaps instead of overshooting: at x 0.9 with target 1 and a 0.02 s frame, grow is 0.2, so
    // the part goes to 1 on all three axes, not to 1.1.
    if (scale.x + grow > target) {
      part->SetLocalScale(engine::Vector3(target));
      break;
    }
    // Depth keeps its template value until the last step: the parts flatten into place.
    part->SetLocalScale({scale.x + grow, scale.y + grow, scale.z});
    co_await engine::NextFrame();
  }
  // Only the last part goes on to the throw, so Throw is called once per gathering.
  if (index != static_cast<int>(Parts.size()) - 1) {
    co_await engine::NextFrame();
    co_return;
  }
  while (!IsCollectFinished) co_await engine::NextFrame();
  Throw();
  co_await engine::NextFrame();
}

void Earth::Throw() {
  if (IsCrashed) return;
  // Made dynamic first, so the body is already simulated when it gets its velocity.
  mRigidbody->SetKinematic(false);
  mRigidbody->SetUseGravity(true);
  mRigidbody->SetVelocity(mTransform->Forward() * kThrowSpeed);
  mTransform->SetParent(nullptr, true);
  GetScene().Destroy(GetGameObject(), kLifeAfterThrow);
}

void Earth::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject& other = *collision.gameObject;
  if (other.CompareTag(Tags::Element)) {
    // The collider may sit below the object that holds the element. Owner is not compared, so an
    // earth from either side breaks this one, and other element types leave it whole.
    const BaseElement* element = other.GetComponentInParent<BaseElement>();
    if (element && element->ElementType == eElementType::EARTH) OnCrashed();
  } else if (other.CompareTag(Tags::Trap)) {
    OnCrashed();
  }
}

void Earth::OnCrashed() {
  if (IsCrashed) return;
  // Has to come before the IScaleReverse sequences are started below, or it would end them too. It
  // also cancels a gathering still under way, together with its pending throw.
  StopAllSequences();
  IsCrashed = true;
  if (mCollider) mCollider->SetEnabled(false);
  if (mRigidbody) mRigidbody->SetVelocity(mRigidbody->GetVelocity() * 0.1f);

  engine::Runtime& runtime = GetRuntime();
  int debrisLayer = runtime.Layers().NameToLayer(Layers::OnlyGround);
  if (debrisLayer < 0) {
    runtime.GetLog().Write("Earth '" + GetGameObject().GetName() + "': the scene declares no layer \"" +
                           std::string(Layers::OnlyGround) + "\"; debris uses a new one that meets every layer");
    debrisLayer = runtime.Layers().Add(std::string(Layers::OnlyGround));
  }
  engine::Random& random = runtime.GetRandom();
  for (engine::Ref<engine::Transform>& partRef : Parts) {
    if (!partRef) continue;
    engine::Transform& part = *partRef;
    engine::GameObject& piece = part.GetGameObject();
    piece.SetLayer(debrisLayer);
    auto* body = piece.AddComponent<engine::Rigidbody>();
    const float outward = random.Range(1.5f, 2.5f);
    const float forward = random.Range(0.75f, 1.25f);
    // Uses the local position, so it must be worked out before the part is unparented. A part at
    // (3, 4, 0) with outward 2 gets (1.2, 1.6, 0), plus the forward push.
    const engine::Vector3 v =
        engine::Math::Normalized(part.GetLocalPosition()) * outward + engine::Math::Forward * forward;
    body->SetVelocity(part.TransformDirection(v));
    piece.AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.25f));
    // Detached with its world pose kept, so the piece is not removed along with the earth.
    part.SetParent(nullptr, true);
    StartSequence(IScaleReverse(partRef));
  }
}

engine::TimedSequence Earth::IScaleReverse(engine::Ref<engine::Transform> part) {
  // Scheduled before the shrinking starts, so the piece's removal does not depend on the loop
  // finishing. The caller has already skipped empty parts, which makes the dereference valid.
  GetScene().Destroy(part->GetGameObject(), kPieceLife);
  const float floor = GetRuntime().GetRandom().Range(0.1f, 0.35f);
  while (part && part->GetLocalScale().x > floor) {
    part->SetLocalScale(part->GetLocalScale() - engine::Vector3(4 * DeltaTime()));
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
}

}  // namespace game
