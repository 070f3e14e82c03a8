// Enemy base: the damage table by element, death and reset, and the contact rules. Leans on
// the player factory for the hit source of earth and water, the misc factory for burn marks
// and the haptics manager for the pulse of every hit and death.
#include "game/combat/BaseAi.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "game/combat/BaseBoss.h"
#include "game/combat/TouchSources.h"
#include "game/player/BaseElement.h"
#include "game/player/Earth.h"
#include "game/player/FactoryMisc.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "game/shared/Tags.h"
#include "game/ui/HitFeel.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/Utility.h"

namespace game {

namespace {

using engine::Vector3;

// The dead look: white scaled by 1/8 in every channel, alpha included.
const engine::Color kDeadColor{0.125f, 0.125f, 0.125f, 0.125f};

// Speed given to an enemy whose shield takes the hit. EARTH, AIR and NONE share the default of
// 7.5.
float ShieldPush(eElementType type) {
  switch (type) {
    case eElementType::FIRE:
    case eElementType::WATER:
    case eElementType::ELECTRIC:
      return 2.5f;
    default:
      return 7.5f;
  }
}

// Push of a hit the enemy survives; NONE leaves the velocity alone.
float SurvivedPush(eElementType type) {
  switch (type) {
    case eElementType::EARTH:
      return 7.5f;
    case eElementType::AIR:
      return 12.5f;
    case eElementType::FIRE:
      return 3.5f;
    case eElementType::WATER:
      return 2.5f;
    case eElementType::ELECTRIC:
      return 5.0f;
    default:
      return 0.0f;
  }
}

}  // namespace

void BaseAi::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("mRigidbody", mRigidbody);
  v("mCustimizer", mCustimizer);
  v("mMeshController", mMeshController);
  v("mRenderers", mRenderers);
  v("HasShield", HasShield);
  v("Health", Health);
}

void BaseAi::Awake() {
  if (!mTransform) mTransform = &GetTransform();
}

void BaseAi::Initialize() {
  mTransform = &GetTransform();
  StartPosition = mTransform->GetPosition();
  StartRotation = mTransform->GetRotation();
  // Kept because OnDie overwrites the constraints and Reset has to put these back.
  if (mRigidbody) StartRigidbodyConstraints = mRigidbody->GetConstraints();
  IsMoveEnabled = true;
  _HasShield = HasShield;
  _Health = Health;
  if (mCustimizer) mCustimizer->Initialize(*this);
  if (mMeshController) mMeshController->Initialize();
  for (const auto& renderer : mRenderers) {
    // The entry is added before the null check, so a missing renderer gets an empty list and index
    // i means the same renderer in both vectors when Reset pairs them.
    auto& colours = RenderersStartColor.emplace_back();
    if (!renderer) continue;
    for (const auto& material : renderer->GetMaterials()) colours.push_back(material.color);
  }
}

void BaseAi::Reset() {
  // Comes before IsDead is cleared: a loop left over from the last life tests that flag and would
  // otherwise carry on beside the one started next.
  StopAllSequences();
  if (!mTransform) mTransform = &GetTransform();
  IsDead = false;
  if (mRigidbody) {
    mRigidbody->SetVelocity(Vector3(0));
    mRigidbody->SetAngularVelocity(Vector3(0));
    mRigidbody->SetConstraints(StartRigidbodyConstraints);
  }
  _HasShield = HasShield;
  _Health = Health;
  IsMoveEnabled = true;
  mTransform->SetPositionAndRotation(StartPosition, StartRotation);
  // An enemy that was never initialised has no stored colours, so the smaller size is 0 and its
  // materials stay as they are.
  const std::size_t n = std::min(mRenderers.size(), RenderersStartColor.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!mRenderers[i]) continue;
    auto& materials = mRenderers[i]->GetMaterials();
    const auto& colours = RenderersStartColor[i];
    for (std::size_t j = 0; j < materials.size() && j < colours.size(); ++j) materials[j].color = colours[j];
  }
  if (mMeshController) mMeshController->Reset();
}

void BaseAi::OnElementTouched(BaseElement& element) {
  if (IsDead || element.Owner == eOwner::ENEMY || element.ElementType == eElementType::NONE) return;
  const eElementType type = element.ElementType;
  // Earth and water drive the enemy away from the caster, the others away from the element.
  const bool fromPlayer = type == eElementType::EARTH || type == eElementType::WATER;
  // With the default Health of 10 and no shield, five air hits kill (10 − 5 × 2 = 0), while one
  // hit of another element is enough.
  const float damage = type == eElementType::AIR ? 2.0f : 10.0f;
  Vector3 source = element.GetTransform().GetPosition();
  if (fromPlayer) {
    if (engine::Transform* player = ActivePlayerTransform())
      source = player->GetPosition();
    else
      ReportMissing("an active player to be pushed away from; the element's place stands in");
  }
  InGameAudioControl::Cue("hit");
  const bool heavy =
      type == eElementType::EARTH || type == eElementType::ELECTRIC || dynamic_cast<BaseBoss*>(this) != nullptr;
  HitFeel::EnemyStruck(GetGameObject(), type, heavy);
  TakeHit(damage, type, engine::Math::Normalized(mTransform->GetPosition() - source));
  // The boulder breaks on the enemy whatever the enemy made of the hit.
  if (type == eElementType::EARTH)
    if (auto* earth = dynamic_cast<Earth*>(&element)) earth->OnCrashed();
}

void BaseAi::TakeHit(float damage, eElementType type, const Vector3& direction) {
  // The shield swallows one whole hit whatever its damage: health stays untouched, and the early
  // return also skips the burn mark. The next hit goes through in full.
  if (_HasShield) {
    _HasShield = false;
    DodgeBackUnlessDodging();
    PushFlat(direction, ShieldPush(type));
    HapticRequest();
    return;
  }
  _Health -= damage;
  // Placed ahead of the death check so that a killing fire hit leaves its mark too. The mark is
  // handed the animated body's transform, or the enemy's own when there is none.
  if (type == eElementType::FIRE) {
    engine::Transform* body = nullptr;
    if (mMeshController && mMeshController->mAnimator) body = &mMeshController->mAnimator->GetTransform();
    if (!body) ReportMissing("mMeshController with an animated body for the burn mark; it sits on the enemy");
    if (FactoryMisc::instance) FactoryMisc::instance->Burn(mTransform->GetPosition(), body ? body : mTransform.Get());
  }
  // Reaching exactly 0 counts as death. The push comes first and OnDie leaves the velocity alone,
  // so the body carries it into the fall.
  if (_Health <= 0) {
    PushFlat(direction, type == eElementType::FIRE ? 3.5f : 10.0f);
    OnDie(type);
    return;
  }
  // PushFlat sets the velocity, so calling it with the 0 that SurvivedPush returns for NONE would
  // halt the body.
  if (type != eElementType::NONE) PushFlat(direction, SurvivedPush(type));
  HapticRequest();
  DodgeBackUnlessDodging();
}

void BaseAi::OnDie(eElementType) {
  if (IsDead) return;
  IsDead = true;
  GetRuntime().GetLog().Write("enemy died: " + GetGameObject().GetName());
  InGameAudioControl::Cue("death");
  HapticRequest();
  for (auto& renderer : mRenderers)
    if (renderer)
      for (auto& material : renderer->GetMaterials()) material.color = kDeadColor;
  if (mMeshController) {
    mMeshController->Die();
    mMeshController->SetColliderForDie();
  } else {
    ReportMissing("mMeshController; the body cannot fall");
  }
  // Heading and roll stay, the pitch goes: the body lies the way it was facing.
  const Vector3 e = mTransform->GetEulerAngles();
  const engine::Quaternion lying = engine::Math::Euler(0, e.y, e.z);
  if (mRigidbody) {
    // Replaces the whole set of constraints, so whatever else was locked in life comes free. Boss
    // and bender deaths loosen this further after the base call.
    mRigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX);
    mRigidbody->SetRotation(lying);
  } else {
    mTransform->SetRotation(lying);
  }
  // Stops the approach loop along with every other sequence of this enemy, so an override that
  // wants a sequence to play after death has to start it after calling this base version.
  StopAllSequences();
}

void BaseAi::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  if (BaseElement* element = TouchingElement(*collision.gameObject)) OnElementTouched(*element);
}

// Lists the same three kinds of contact that OnTriggerEnter acts on: elements, water and the
// player's body. Keep the two in step.
bool BaseAi::HearsTrigger(const engine::Collider& other) const {
  engine::GameObject& o = other.GetGameObject();
  return IsElementTouch(o) || o.CompareTag(Tags::Water) || IsPlayerBody(o);
}

void BaseAi::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& o = other.GetGameObject();
  if (o.CompareTag(Tags::Element)) {
    if (BaseElement* element = TouchingElement(o)) OnElementTouched(*element);
  } else if (o.CompareTag(Tags::Water)) {
    // Goes straight to OnDie, past TakeHit, so neither a shield nor remaining health saves an
    // enemy from water.
    OnDie(eElementType::NONE);
  } else if (IsPlayerBody(o)) {
    if (mMeshController) mMeshController->Attack();
  }
}

engine::Transform* BaseAi::ActivePlayerTransform() const {
  if (!FactoryPlayer::instance) return nullptr;
  PlayerController* player = FactoryPlayer::instance->ActivePlayer.Get();
  return player ? &player->GetTransform() : nullptr;
}

void BaseAi::SetVelocity(const Vector3& velocity) {
  if (mRigidbody)
    mRigidbody->SetVelocity(velocity);
  else
    ReportMissing("mRigidbody; hits push nothing");
}

void BaseAi::PushFlat(const Vector3& direction, float speed) {
  // The flattened direction is not normalised again, so a steep hit pushes less: (0.6, 0.8, 0) at
  // speed 10 gives (6, 0, 0). Any rising or falling speed is replaced by 0.
  SetVelocity({direction.x * speed, 0, direction.z * speed});
}

void BaseAi::HapticRequest() {
  if (Utility::instance) Utility::instance->Haptic(2, false);
}

void BaseAi::DodgeBackUnlessDodging() {
  if (!mMeshController) return ReportMissing("mMeshController; it cannot dodge");
  if (!mMeshController->IsDodging()) mMeshController->DodgeBack();
}

// `toPlayer` must not be zero, since it is normalised into a facing; callers step only while the
// player is more than 1 unit away.
void BaseAi::StepTowards(const Vector3& toPlayer, float speed) {
  const float dt = DeltaTime();
  // Moves along the current heading, not straight at the player, so the path curves while the turn
  // catches up. At a frame time of 0.02 s the turn below covers 0.2 of the remaining angle,
  // roughly.
  mTransform->Translate(engine::Math::Forward * (speed * dt), engine::Space::Self);
  const engine::Quaternion facing = engine::Math::LookRotation(engine::Math::Normalized(toPlayer), engine::Math::Up);
  mTransform->SetRotation(engine::Math::Lerp(mTransform->GetRotation(), facing, dt * 10));
}

engine::TimedSequence BaseAi::IApproach(float movementSpeed) {
  co_await engine::WaitForSeconds(GetRuntime().GetRandom().Range(0.1f, 0.25f));
  engine::Ref<engine::Transform> player = ActivePlayerTransform();
  // Asked for once only. After a dodge the enemy advances again when its animator is back in a
  // walk or run state.
  if (mMeshController) mMeshController->Walk(movementSpeed);
  while (!IsDead) {
    if (!player) player = ActivePlayerTransform();  // the player was replaced under a live loop
    if (player && IsMoveEnabled && mMeshController && mMeshController->IsWalking()) {
      const Vector3 toPlayer = player->GetPosition() - mTransform->GetPosition();
      // Within 1 unit the enemy neither moves nor turns, though its walk animation keeps playing.
      if (glm::length(toPlayer) > 1) StepTowards(toPlayer, movementSpeed);
    }
    co_await engine::NextFrame();
  }
  if (mMeshController) mMeshController->Stop();
  co_await engine::NextFrame();
}

// `die` must hold a callable, because calling an empty std::function throws.
engine::TimedSequence BaseAi::IMeltDown(std::function<void()> die) {
  const float r = GetRuntime().GetRandom().Range(0.1f, 0.25f);
  if (FactoryMisc::instance) FactoryMisc::instance->Melted(mTransform->GetPosition() + Vector3(0, -1, 0) * r);
  // Holds the approach loop in place while it keeps running; Reset switches movement on again.
  IsMoveEnabled = false;
  for (;;) {
    const Vector3 scale = mTransform->GetLocalScale();
    // Only x is tested, as all axes lose the same amount. From a scale of 1 this takes about half
    // a second.
    if (scale.x < 0.5f) break;
    mTransform->SetLocalScale(scale - Vector3(DeltaTime()));
    co_await engine::NextFrame();
  }
  mTransform->SetLocalScale(Vector3(0));
  die();
  co_await engine::NextFrame();
}

void BaseAi::ReportMissing(const char* what) {
  // Compares the text, so each different message is logged once. Reset does not clear the list,
  // which makes it once per enemy and not once per life.
  if (std::find(mReported.begin(), mReported.end(), what) != mReported.end()) return;
  mReported.emplace_back(what);
  GetRuntime().GetLog().Write(GetGameObject().GetName() + ": enemy without " + what);
}

}  // namespace game
