// Gives each enemy a slightly different look once, at its Initialize: size, animation pace,
// which weapon it carries and which shield. Leans on the runtime's random source.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class BaseAi;

class AiCustimizor : public engine::Component {
 public:
  // Which entry of the weapon and shield lists: a random one, or a fixed style.
  enum class eType : int { RANDOM = 0, SAMURAI = 1, VIKING = 2, HEIST = 3 };

  engine::Ref<engine::Animator> mAnimator;  // its playback speed varies a little
  std::vector<engine::Ref<engine::GameObject>> MeleeWeapons;
  std::vector<engine::Ref<engine::GameObject>> Shields;
  eType Type = eType::RANDOM;

  void Fields(engine::FieldVisitor& v) override;

  // Scale × [0.97, 1.03], speed + [-0.05, 0.05], a weapon, and a shield when `mAi` begins its
  // lives with one. Reset keeps what was chosen.
  void Initialize(BaseAi& mAi);
  void SetWeapon();
  void SetShield();
  // The first shield whose own active flag is on; null when none is.
  engine::GameObject* GetActiveShield() const;

 private:
  // Only the entry `Type` selects is left active.
  void ShowOne(std::vector<engine::Ref<engine::GameObject>>& list, const char* field);
};

}  // namespace game

template <>
struct engine::EnumNames<game::AiCustimizor::eType> {
  static constexpr std::string_view values[] = {"RANDOM", "SAMURAI", "VIKING", "HEIST"};
  static constexpr std::span<const std::string_view> names{values};
};
