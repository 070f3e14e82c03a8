// The kinds of the level table, each with its template and the class that takes the overrides.
// What beats each kind, the tutorials and the unlocks are the game's own table (ElementRules.h).
#include "KindCatalogue.h"

#include "game/shared/ElementRules.h"

namespace levels {

namespace {

// Joins the words of the level table to the game's own rules. A kind's name leads to its template,
// component and role, and these lead to the game's foe rules, whose answer is turned into a bit
// set with one bit per element number. Elements pass between the two enums by plain number, so
// this assertion has to hold for every cast below. Levels are counted from 1 here, and the results
// serve the check that each stage can be won.
static_assert(static_cast<int>(Element::EARTH) == static_cast<int>(game::eElementType::EARTH) &&
                  static_cast<int>(Element::ELECTRIC) == static_cast<int>(game::eElementType::ELECTRIC) &&
                  kElements == static_cast<int>(game::kElements.size()),
              "the table's elements are the game's, in the game's order");

game::eElementType ToGame(Element e) { return static_cast<game::eElementType>(static_cast<int>(e)); }

std::bitset<kElements> Bits(game::ElementSet set) {
  std::bitset<kElements> s;
  for (game::eElementType e : game::kElements)
    if (set.Has(e)) s.set(static_cast<int>(e));
  return s;
}

}  // namespace

const std::vector<Kind>& Kinds() {
  // Built once, at the first call, and never changed, so the pointers FindKind hands out stay
  // valid for the rest of the program.
  static const std::vector<Kind> kinds = {
      {"melee", "EnemyMelee", "MeleeAi", Role::Enemy, false},
      {"shield", "EnemyMeleeShield", "MeleeAi", Role::Enemy, false},
      {"ice", "EnemyIceMan", "MeleeIceManAi", Role::Enemy, false},
      {"singular", "EnemySingular", "MeleeSingularAi", Role::Enemy, true},
      {"bender", "EnemyBender", "BenderAi", Role::Enemy, true},
      {"boss", "BossBig", "MeleeBigBoss", Role::Boss, false},
      {"iceboss", "BossIceBig", "MeleeIceManBigBoss", Role::Boss, false},
      {"runner", "BossRunner", "MeleeRunnerBoss", Role::Boss, false},
      {"door", "TrapDoor", "DoorTrap", Role::Trap, false},
      {"icetrap", "TrapIce", "IceTrap", Role::Trap, false},
      {"firetrap", "TrapFire", "FireTrap", Role::Trap, false},
      {"crate", "EnvDynamic", "DynamicEnv", Role::Prop, false},
      {"gate", "EnvColapsableDoor", "ColapsableDoor", Role::Prop, false},
  };
  return kinds;
}

// The name must match exactly, and an unknown one gives null, which the caller has to check.
const Kind* FindKind(const std::string& name) {
  for (const Kind& k : Kinds())
    if (k.name == name) return &k;
  return nullptr;
}

std::bitset<kElements> DefeatedBy(const Kind& kind, const Thing& thing) {
  if (kind.role == Role::Prop) return {};
  // Props have already returned, so the flag is false for traps alone. The rules are looked up by
  // component name, so "melee" and "shield", both MeleeAi, share them.
  const game::FoeRules& rules = game::FoeRulesOf(kind.component, kind.role != Role::Trap);
  const game::eElementType own = thing.element ? ToGame(*thing.element) : game::eElementType::NONE;
  return Bits(game::Defeating(rules, own));
}

std::optional<Element> TutorialAt(int shownLevel) {
  // The game counts levels from 0: the level shown as 5 is asked for as 4.
  const game::eElementType taught = game::TutorialAt(shownLevel - 1);
  if (taught == game::eElementType::NONE) return std::nullopt;
  return static_cast<Element>(static_cast<int>(taught));
}

int RewardUnlocking(Element element) {
  for (std::size_t i = 0; i < game::kRewardUnlocks.size(); ++i)
    if (game::kRewardUnlocks[i] == ToGame(element)) return static_cast<int>(i);
  return -1;
}

std::bitset<kElements> OwnedAt(const std::vector<Reward>& rewards, int shownLevel) {
  std::bitset<kElements> owned;
  owned.set(static_cast<int>(Element::EARTH));
  // The loop stops at the shorter of the two lists. The comparison is strict because the reward's
  // last level has to be won first: with last at 5, the element is owned from level 6 on, not yet
  // in 5.
  for (std::size_t i = 0; i < rewards.size() && i < game::kRewardUnlocks.size(); ++i)
    if (rewards[i].last < shownLevel) owned.set(static_cast<int>(game::kRewardUnlocks[i]));
  return owned;
}

}  // namespace levels
