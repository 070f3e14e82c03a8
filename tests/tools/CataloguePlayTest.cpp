// The catalogue played through the real physics world, casting from the player's casting point
// at a human pace (one cast per 1.5 s) once the target is in reach: each tutorial with its own
// element alone, every level with what a player who reads the stage would cast, and a player
// who never casts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameModule.h"
#include "game/combat/BaseAi.h"
#include "game/combat/BaseTrap.h"
#include "game/combat/FoeRules.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/FactoryElement.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "game/shared/ElementRules.h"
#include "game/ui/MenuGame.h"

namespace {

using game::eElementType;
constexpr float kFrame = 1.0f / 60.0f;

// The stage's next target: an undone trap first, else the closest living enemy; null when the
// stage is clear. `distance` is its distance from `from`.
engine::Component* Target(game::StageController& stage, engine::Vector3 from, float& distance) {
  for (auto& trap : stage.mTraps)
    if (!trap->IsDone) {
      distance = engine::Math::Distance(from, trap->GetTransform().GetPosition());
      return trap.Get();
    }
  game::BaseAi* closest = nullptr;
  for (auto& ai : stage.mAi) {
    if (ai->IsDead) continue;
    const float d = engine::Math::Distance(from, ai->GetTransform().GetPosition());
    if (!closest || d < distance) distance = d, closest = ai.Get();
  }
  return closest;
}

// What a player who reads the stage casts at `target` `distance` away, as the game's rules say:
// the best element that reaches it now, else the one that hurts it from furthest, held until
// the target comes into its reach.
eElementType ReadingChoice(engine::Component& target, float distance) {
  const game::FoeRules& rules = game::RulesOf(target);
  if (rules.onlyItsOwnElement) return game::OwnElementOf(target);
  eElementType furthest = eElementType::NONE;
  for (const game::ElementSet& tier : rules.tiers)
    for (eElementType e : game::kElements) {
      if (!tier.Has(e)) continue;
      if (game::Reach(e) >= distance) return e;
      if (game::Reach(e) > game::Reach(furthest)) furthest = e;
    }
  return furthest;
}

struct Outcome {
  bool won = false;
  float lostAt = -1;  // seconds into the level; negative when not lost
  int casts = 0;
};

// Plays the level shown as `shown`, first played, casting what `choose` picks for the next
// target (NONE: nothing) once it is in reach and 1.5 s have passed since the last cast, for at
// most `seconds`. Stops at the win or the loss.
Outcome Play(int shown, std::uint64_t seed, int seconds,
             const std::function<eElementType(engine::Component&, float)>& choose) {
  engine::Runtime rt(engine::Services::Fakes(), {std::filesystem::path(SIGIL_SOURCE_DIR) / "assets", seed});
  engine::RegisterEngineModules(rt);
  game::RegisterGame(rt);
  rt.GetPreferences().SetInt(game::CommonSaves::PREF_CURRENT_LEVEL, shown - 1);
  rt.LoadScene("Main");
  rt.Step(kFrame);
  game::MenuGame::instance->OnClick_Start();
  Outcome out;
  float sinceCast = 10;
  for (int frame = 0; frame < 60 * seconds; ++frame) {
    rt.Step(kFrame);
    sinceCast += kFrame;
    if (rt.GetPreferences().GetInt(game::CommonSaves::PREF_CURRENT_LEVEL, 0) == shown) {
      out.won = true;
      break;
    }
    game::PlayerController* player = game::FactoryPlayer::instance->ActivePlayer.Get();
    if (!player) {
      ADD_FAILURE() << "no player at " << frame * kFrame << " s";
      break;
    }
    if (!player->mLeftHand->GetGameObject().IsActiveSelf()) {
      out.lostAt = frame * kFrame;
      break;
    }
    game::LevelManager* level = game::MainLevelManager::instance->ActiveLevel.Get();
    if (!level || !level->mActiveStage || player->IsSetPosition || !player->BendEnabled || sinceCast < 1.5f) continue;
    float distance = 0;
    engine::Component* target = Target(*level->mActiveStage, player->GetTransform().GetPosition(), distance);
    if (!target) continue;
    const eElementType element = choose(*target, distance);
    if (element == eElementType::NONE || distance > game::Reach(element)) continue;
    engine::Transform& cast = *player->ElementsCreatePos;
    game::FactoryElement::instance->Bend(element, cast.GetPosition(), cast.Forward(), &cast, game::eOwner::PLAYER);
    sinceCast = 0;
    ++out.casts;
  }
  EXPECT_EQ(rt.GetLog().Count("xception"), 0u);
  return out;
}

TEST(CataloguePlayTest, EachTutorialIsWonWithItsOwnElementAlone) {
  for (const game::Tutorial& tutorial : game::kTutorials) {
    const int shown = tutorial.levelIndex + 1;
    SCOPED_TRACE("level shown as " + std::to_string(shown));
    const Outcome out = Play(shown, 7, 150, [&](engine::Component&, float) { return tutorial.element; });
    EXPECT_TRUE(out.won) << "not won after " << out.casts << " casts"
                         << (out.lostAt >= 0 ? ", lost at " + std::to_string(out.lostAt) + " s" : "");
  }
}

// Every level of the catalogue, first played at its own number, falls to a player who reads each
// stage and casts once per 1.5 s (the element taught, in a tutorial).
TEST(CataloguePlayTest, EveryLevelIsWonAtItsFirstPlayByAReadingPlayer) {
  for (int shown = 1; shown <= 30; ++shown) {
    SCOPED_TRACE("level shown as " + std::to_string(shown));
    const eElementType taught = game::TutorialAt(shown - 1);
    const Outcome out = Play(shown, 11, 180, [&](engine::Component& target, float distance) {
      return taught != eElementType::NONE ? taught : ReadingChoice(target, distance);
    });
    EXPECT_TRUE(out.won) << "not won after " << out.casts << " casts"
                         << (out.lostAt >= 0 ? ", lost at " + std::to_string(out.lostAt) + " s" : "");
  }
}

// The threat is real: a player who never casts loses the first level to a melee enemy that
// walks up, and the level shown as 9 to the bender's thrown earth from ten units out.
TEST(CataloguePlayTest, APlayerWhoNeverCastsLoses) {
  for (int shown : {1, 9}) {
    SCOPED_TRACE("level shown as " + std::to_string(shown));
    const Outcome out = Play(shown, 3, 30, [](engine::Component&, float) { return eElementType::NONE; });
    EXPECT_GT(out.lostAt, 5.0f) << (out.lostAt < 0 ? "never lost" : "lost before the player could read the stage");
  }
}

}  // namespace
