// Bender: the walk into range, the cast cycle (0.5 s, attack, 1 s, cast, 3 s) and the clean-up
// of its last element. A missing player counts as exactly at range: it neither walks nor casts.
#include "game/combat/BenderAi.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/combat/BenderRange.h"
#include "game/player/FactoryElement.h"

namespace game {

namespace {
// Runs an enemy that fights from a distance. ActivateAi starts ILogic, which alternates between
// walking closer and casting until the enemy dies. Each cast is remembered in CurrentBendElement,
// and TakeHit and OnDie destroy it after their base versions have run.
constexpr float kRange = kBenderRange;
}

void BenderAi::Fields(engine::FieldVisitor& v) {
  BaseAi::Fields(v);
  v("ElementType", ElementType);
  v("MovementSpeed", MovementSpeed);
  v("BendPos", BendPos);
}

void BenderAi::Initialize() {
  BaseAi::Initialize();
  if (mRigidbody) StartRigidbodyConstraints = mRigidbody->GetConstraints();
}

void BenderAi::ActivateAi() { StartSequence(ILogic()); }

void BenderAi::Reset() {
  BaseAi::Reset();
  if (mRigidbody) mRigidbody->SetConstraints(StartRigidbodyConstraints);
}

void BenderAi::TakeHit(float damage, eElementType type, const engine::Vector3& direction) {
  BaseAi::TakeHit(damage, type, direction);
  // A killing hit has already been through OnDie by now; the reference is then null and this call
  // does nothing.
  DestroyBendElement();
}

void BenderAi::OnDie(eElementType lastHitElementType) {
  BaseAi::OnDie(lastHitElementType);
  if (mRigidbody) mRigidbody->SetConstraints(engine::RigidbodyConstraints::None);
  DestroyBendElement();
}

void BenderAi::DestroyBendElement() {
  // The mark check avoids a second Destroy on an element that is already on its way out.
  if (CurrentBendElement && !CurrentBendElement->IsMarkedForDestroy()) GetScene().Destroy(*CurrentBendElement);
  CurrentBendElement = nullptr;
}

engine::TimedSequence BenderAi::ILogic() {
  co_await engine::WaitForSeconds(GetRuntime().GetRandom().Range(0.1f, 0.25f));
  engine::Ref<engine::Transform> player = ActivePlayerTransform();
  auto distance = [&] {
    if (!player) player = ActivePlayerTransform();
    return player ? engine::Math::Distance(mTransform->GetPosition(), player->GetPosition()) : kRange;
  };
  while (!IsDead) {
    if (mMeshController) mMeshController->Walk(MovementSpeed);
    // A distance above the range can only come from a real player, which is why the step below
    // uses `player` without a check.
    while (!IsDead && distance() > kRange) {
      if (IsMoveEnabled && mMeshController && mMeshController->IsWalking())
        StepTowards(player->GetPosition() - mTransform->GetPosition(), MovementSpeed);
      co_await engine::NextFrame();
    }
    if (mMeshController) mMeshController->Stop();
    while (!IsDead && distance() < kRange) {
      co_await engine::WaitForSeconds(0.5f);
      // A dodge at this point costs only the half second: the loop measures the distance again and
      // starts a new cycle.
      if (mMeshController && mMeshController->IsDodging()) continue;
      if (mMeshController) mMeshController->Attack();
      co_await engine::WaitForSeconds(1.0f);
      if (IsDead) break;
      // The player can vanish during the wait. Going round again lets distance() look for a new
      // one.
      if (!player) continue;
      // Aimed after the attack second, at where the player stands now.
      const engine::Vector3 direction = engine::Math::Normalized(player->GetPosition() - mTransform->GetPosition());
      if (!(mMeshController && mMeshController->IsDodging())) {
        if (!BendPos) {
          ReportMissing("BendPos to cast from; it casts nothing");
        } else if (FactoryElement::instance) {
          engine::Ref<BaseElement> element = FactoryElement::instance->Bend(ElementType, BendPos->GetPosition(),
                                                                            direction, BendPos.Get(), eOwner::ENEMY);
          CurrentBendElement = element ? &element->GetGameObject() : nullptr;
        }
      }
      // 4.5 − 0.5 − 1.0 leaves 3 s, waited out even when a dodge cancelled the cast. The period
      // has to stay above 1.5 s.
      co_await engine::WaitForSeconds(kBenderCastPeriod - 0.5f - 1.0f);  // the rest of the period
    }
    co_await engine::NextFrame();
  }
  if (mMeshController) mMeshController->Stop();
  co_await engine::NextFrame();
}

}  // namespace game
