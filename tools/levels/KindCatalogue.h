// The kinds a level table may place, each with its object template, and what defeats it as the
// game's rules say, so the table is checked for stages that cannot be won with the elements the
// player has.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "LevelTable.h"

namespace levels {

enum class Role { Enemy, Boss, Trap, Prop };

struct Kind {
  std::string name;
  std::string prefab;
  std::string component;  // the template's component that takes the overrides
  Role role = Role::Enemy;
  bool needsElement = false;  // "singular:fire", "bender:earth"
};

const std::vector<Kind>& Kinds();
const Kind* FindKind(const std::string& name);

// The elements that defeat `thing` where it stands (empty for props): a singular enemy's own
// element; a bender stands beyond every stream and strike, so only a thrown earth gets it.
std::bitset<kElements> DefeatedBy(const Kind& kind, const Thing& thing);

// Which element a shown (1-based) level teaches, if any; the game's own schedule.
std::optional<Element> TutorialAt(int shownLevel);
// The index of the reward whose win unlocks `element`; -1 for earth, the player's from the start.
int RewardUnlocking(Element element);
// The elements the player has when it first plays a shown level: earth, and each reward's
// element once every level of its range has been won.
std::bitset<kElements> OwnedAt(const std::vector<Reward>& rewards, int shownLevel);

}  // namespace levels
