// The kinds of the level table and what beats them. Benders stop ten units out, beyond the
// reach of every stream and strike, so only a thrown earth gets them.
#include "KindCatalogue.h"

namespace levels {

namespace {

std::bitset<kElements> Set(std::initializer_list<Element> elements) {
  std::bitset<kElements> s;
  for (Element e : elements) s.set(static_cast<int>(e));
  return s;
}

const std::bitset<kElements> kAll = Set({Element::EARTH, Element::AIR, Element::FIRE, Element::WATER, Element::ELECTRIC});

}  // namespace

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"melee", "EnemyMelee", "MeleeAi", Role::Enemy, false, kAll},
      {"shield", "EnemyMeleeShield", "MeleeAi", Role::Enemy, false, kAll},
      // Water does nothing to ice.
      {"ice", "EnemyIceMan", "MeleeIceManAi", Role::Enemy, false,
       Set({Element::EARTH, Element::AIR, Element::FIRE, Element::ELECTRIC})},
      {"singular", "EnemySingular", "MeleeSingularAi", Role::Enemy, true, {}},
      {"bender", "EnemyBender", "BenderAi", Role::Enemy, true, Set({Element::EARTH})},
      {"boss", "BossBig", "MeleeBigBoss", Role::Boss, false, kAll},
      {"iceboss", "BossIceBig", "MeleeIceManBigBoss", Role::Boss, false,
       Set({Element::EARTH, Element::AIR, Element::FIRE})},
      {"runner", "BossRunner", "MeleeRunnerBoss", Role::Boss, false, kAll},
      {"door", "TrapDoor", "DoorTrap", Role::Trap, false, Set({Element::FIRE})},
      {"icetrap", "TrapIce", "IceTrap", Role::Trap, false, Set({Element::FIRE})},
      {"firetrap", "TrapFire", "FireTrap", Role::Trap, false, Set({Element::WATER})},
      {"crate", "EnvDynamic", "DynamicEnv", Role::Prop, false, {}},
      {"gate", "EnvColapsableDoor", "ColapsableDoor", Role::Prop, false, {}},
  };
  return kinds;
}

const Kind* FindKind(const std::string& name) {
  for (const Kind& k : Kinds())
    if (k.name == name) return &k;
  return nullptr;
}

std::bitset<kElements> DefeatedBy(const Kind& kind, const Thing& thing) {
  if (kind.name == "singular" && thing.element) return Set({*thing.element});
  return kind.defeatedBy;
}

std::optional<Element> TutorialAt(int shownLevel) {
  switch (shownLevel) {
    case 1: return Element::EARTH;
    case 3: return Element::FIRE;
    case 6: return Element::AIR;
    case 11: return Element::WATER;
    case 21: return Element::ELECTRIC;
    default: return std::nullopt;
  }
}

std::bitset<kElements> OwnedAt(const std::vector<Reward>& rewards, int shownLevel) {
  // The game reads reward i as the unlock of this element, whatever the reward is called.
  static constexpr Element kUnlocks[] = {Element::FIRE, Element::AIR, Element::WATER, Element::ELECTRIC};
  std::bitset<kElements> owned = Set({Element::EARTH});
  for (std::size_t i = 0; i < rewards.size() && i < 4; ++i)
    if (rewards[i].last < shownLevel) owned.set(static_cast<int>(kUnlocks[i]));
  return owned;
}

}  // namespace levels
