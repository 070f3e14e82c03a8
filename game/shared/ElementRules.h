// The rules of the elements in one table: which elements defeat each kind of enemy and trap and
// which of them work best, how far each element carries from the player, which levels teach
// which element and which reward unlocks which. Plain constants over eElementType, no engine
// objects, so the level tool, the bot and the tests read the game's own rules. The damage model
// (game/combat) stays the truth; ElementRulesTest drives every kind by every element through it.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "game/combat/BenderRange.h"
#include "game/shared/eElementType.h"

namespace game {

// The five casting elements, in their enumeration order.
inline constexpr std::array<eElementType, 5> kElements = {eElementType::EARTH, eElementType::AIR, eElementType::FIRE,
                                                          eElementType::WATER, eElementType::ELECTRIC};

// A set of the five elements; walked in enumeration order.
class ElementSet {
 public:
  constexpr ElementSet() = default;
  constexpr ElementSet(std::initializer_list<eElementType> elements) {
    for (eElementType e : elements) mBits |= Bit(e);
  }
  constexpr bool Has(eElementType e) const { return (mBits & Bit(e)) != 0; }
  constexpr bool Empty() const { return mBits == 0; }
  constexpr ElementSet operator|(ElementSet o) const { return FromBits(mBits | o.mBits); }
  constexpr ElementSet operator&(ElementSet o) const { return FromBits(mBits & o.mBits); }
  constexpr bool operator==(const ElementSet&) const = default;

 private:
  static constexpr unsigned Bit(eElementType e) { return e == eElementType::NONE ? 0u : 1u << static_cast<int>(e); }
  static constexpr ElementSet FromBits(unsigned bits) {
    ElementSet s;
    s.mBits = bits;
    return s;
  }
  unsigned mBits = 0;
};

// A thrown boulder's speed off the hands, units per second.
inline constexpr float kBoulderSpeed = 40;

// How far from the player an element still touches a man-sized enemy standing on level ground,
// in units from the player's place to the enemy's: the gust 5.4, the streams 5.5, the strike 9.4;
// a boulder flies at kBoulderSpeed and rolls on until it breaks two seconds after the throw, some 69
// units out, far beyond any stage.
constexpr float Reach(eElementType e) {
  switch (e) {
    case eElementType::EARTH:
      return 69;
    case eElementType::AIR:
      return 5.4f;
    case eElementType::FIRE:
    case eElementType::WATER:
      return 5.5f;
    case eElementType::ELECTRIC:
      return 9.4f;
    case eElementType::NONE:
      break;
  }
  return 0;
}

// The elements whose reach is at least `distance`.
constexpr ElementSet Reaching(float distance) {
  ElementSet s;
  for (eElementType e : kElements)
    if (Reach(e) >= distance) s = s | ElementSet{e};
  return s;
}

// What defeats one kind of enemy or trap: the elements that do anything to it, in tiers, best
// first (the first tier does the most to it; within a tier any will do).
struct FoeRules {
  std::string_view component;  // the kind's class, as scene files name it
  std::array<ElementSet, 3> tiers{};
  // The kind shows one element, and only that one hurts it (the singular enemy).
  bool onlyItsOwnElement = false;
  // The best tier does ten times what the rest do: worth holding back for.
  bool waitForBest = false;
  // How far from the player it stops to fight; only elements that reach so far get it.
  float standsAt = 0;
};

namespace rules {
constexpr eElementType E = eElementType::EARTH, A = eElementType::AIR, F = eElementType::FIRE, W = eElementType::WATER,
                       X = eElementType::ELECTRIC;
// An enemy of the ordinary damage model: air only nudges, everything else hits in full.
inline constexpr std::array<ElementSet, 3> kOrdinary = {ElementSet{E, F, W, X}, ElementSet{A}, ElementSet{}};
// The bosses take a full hit from all but air. Fire comes after the other full hits because the
// big boss barely reels from it, so it buys the least time; the runner boss is played alike.
inline constexpr std::array<ElementSet, 3> kBoss = {ElementSet{E, W, X}, ElementSet{F}, ElementSet{A}};
}  // namespace rules

// Every kind with rules of its own; other enemies take the ordinary damage model, other traps
// yield to nothing.
inline constexpr FoeRules kFoes[] = {
    {"MeleeAi", rules::kOrdinary},
    // Water runs off ice; earth does half.
    {"MeleeIceManAi", {ElementSet{rules::F, rules::X}, ElementSet{rules::E}, ElementSet{rules::A}}},
    {"MeleeSingularAi", {}, true},
    {"BenderAi", rules::kOrdinary, false, false, kBenderRange},
    {"MeleeBigBoss", rules::kBoss},
    {"MeleeRunnerBoss", rules::kBoss},
    // Fire melts it tenfold; earth and air only chip at it, and nothing else touches it.
    {"MeleeIceManBigBoss", {ElementSet{rules::F}, ElementSet{rules::E, rules::A}}, false, true},
    {"DoorTrap", {ElementSet{rules::F}}},
    {"IceTrap", {ElementSet{rules::F}}},
    {"FireTrap", {ElementSet{rules::W}}},
};
inline constexpr FoeRules kOrdinaryEnemy = {"BaseAi", rules::kOrdinary};
inline constexpr FoeRules kInertTrap = {"BaseTrap"};

// The rules of the enemy or trap class `component` ("MeleeIceManAi"); an enemy class without a
// row of its own takes the ordinary damage model, anything else yields to nothing.
constexpr const FoeRules& FoeRulesOf(std::string_view component, bool isEnemy) {
  for (const FoeRules& foe : kFoes)
    if (foe.component == component) return foe;
  return isEnemy ? kOrdinaryEnemy : kInertTrap;
}

// Every element that does anything to the kind (`own` is the element a singular enemy shows).
constexpr ElementSet Hurting(const FoeRules& foe, eElementType own = eElementType::NONE) {
  if (foe.onlyItsOwnElement) return ElementSet{own};
  return foe.tiers[0] | foe.tiers[1] | foe.tiers[2];
}

// The elements that defeat the kind in play: those that hurt it and reach where it stands.
constexpr ElementSet Defeating(const FoeRules& foe, eElementType own = eElementType::NONE) {
  return Hurting(foe, own) & Reaching(foe.standsAt);
}

// Which element each tutorial teaches, by the 0-based level index the game plays (the saved,
// uncropped level: the level shown as 1 is index 0). A tutorial allows only its element.
struct Tutorial {
  int levelIndex;
  eElementType element;
};
inline constexpr Tutorial kTutorials[] = {{0, eElementType::EARTH},
                                          {2, eElementType::FIRE},
                                          {5, eElementType::AIR},
                                          {10, eElementType::WATER},
                                          {20, eElementType::ELECTRIC}};

// The element taught on the 0-based level index, NONE on every other.
constexpr eElementType TutorialAt(int levelIndex) {
  for (const Tutorial& t : kTutorials)
    if (t.levelIndex == levelIndex) return t.element;
  return eElementType::NONE;
}

// Earth is the player's from the start; reward i of the reward list unlocks the i-th of these
// once it is won, whatever the reward is called.
inline constexpr std::array<eElementType, 4> kRewardUnlocks = {eElementType::FIRE, eElementType::AIR,
                                                               eElementType::WATER, eElementType::ELECTRIC};

}  // namespace game
