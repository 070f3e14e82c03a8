// The level tool's kinds against the game's rules table: every enemy and trap kind it can place
// has its class's own row, so a kind added to the tool without one is not silently taken as an
// ordinary enemy or as a trap that nothing defeats.
#include <gtest/gtest.h>

#include "KindCatalogue.h"
#include "game/shared/ElementRules.h"

namespace {

TEST(KindCatalogueTest, EveryEnemyAndTrapKindHasItsClassInTheRulesTable) {
  for (const levels::Kind& kind : levels::Kinds()) {
    if (kind.role == levels::Role::Prop) continue;
    bool found = false;
    for (const game::FoeRules& rules : game::kFoes) found = found || rules.component == kind.component;
    EXPECT_TRUE(found) << kind.name << " (" << kind.component << ") has no row in the rules table";
  }
}

}  // namespace
