// Look randomiser: one uniform draw each for size and pace, one per list for a random style.
#include "game/combat/AiCustimizor.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/combat/BaseAi.h"

namespace game {

// Varies an enemy's look in one pass: Initialize rescales the object, shifts its animation pace
// and has ShowOne switch on one weapon and, where the enemy has one, a shield. The choice is
// stored only in the objects' active flags, which GetActiveShield reads back. Scale and pace
// change relative to their current values, so a second Initialize would add to the first.
void AiCustimizor::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("mAnimator", mAnimator);
  v("MeleeWeapons", MeleeWeapons);
  v("Shields", Shields);
  v("Type", Type);
}

void AiCustimizor::Initialize(BaseAi& mAi) {
  engine::Random& random = GetRuntime().GetRandom();
  engine::Transform& t = GetTransform();
  t.SetLocalScale(t.GetLocalScale() * random.Range(0.97f, 1.03f));
  const float pace = random.Range(-0.05f, 0.05f);
  if (mAnimator) mAnimator->SetSpeed(mAnimator->GetSpeed() + pace);
  SetWeapon();
  if (mAi.HasShield) SetShield();
}

void AiCustimizor::SetWeapon() { ShowOne(MeleeWeapons, "MeleeWeapons"); }

void AiCustimizor::SetShield() { ShowOne(Shields, "Shields"); }

engine::GameObject* AiCustimizor::GetActiveShield() const {
  for (const auto& shield : Shields)
    if (shield && shield->IsActiveSelf()) return shield.Get();
  return nullptr;
}

void AiCustimizor::ShowOne(std::vector<engine::Ref<engine::GameObject>>& list, const char* field) {
  for (auto& o : list)
    if (o) o->SetActive(false);
  const int count = static_cast<int>(list.size());
  int index = 0;
  switch (Type) {
    case eType::RANDOM:
      // An empty list ends quietly here, before any draw, while a fixed style on an empty list
      // goes on to the log below.
      if (count == 0) return;  // nothing to carry
      index = GetRuntime().GetRandom().Range(0, count);
      break;
    case eType::SAMURAI:
      index = 1;
      break;
    case eType::VIKING:
      index = 2;
      break;
    case eType::HEIST:
      index = 0;
      break;
  }
  // VIKING asks for entry 2, so a list of two fails, as does a null entry; everything is already
  // switched off by then.
  if (index >= count || !list[index]) {
    GetRuntime().GetLog().Write(GetGameObject().GetName() + ": AiCustimizor." + field + " has no entry " +
                                std::to_string(index) + " for its Type; it carries none");
    return;
  }
  list[index]->SetActive(true);
}

}  // namespace game
