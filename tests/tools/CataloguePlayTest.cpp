// The catalogue played through the real physics world, casting from the player's casting point
// at a human pace (one cast per 1.5 s) once the target is in reach: each tutorial with its own
// element alone, and every level with what a player who reads the stage would cast.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameModule.h"
#include "game/combat/BaseAi.h"
#include "game/combat/BaseTrap.h"
#include "game/combat/BenderAi.h"
#include "game/combat/DoorTrap.h"
#include "game/combat/FireTrap.h"
#include "game/combat/IceTrap.h"
#include "game/combat/MeleeIceManAi.h"
#include "game/combat/MeleeIceManBigBoss.h"
#include "game/combat/MeleeSingularAi.h"
#include "game/ui/RewardManager.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/FactoryElement.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"
#include "game/ui/MenuGame.h"

namespace {

using game::eElementType;
constexpr float kFrame = 1.0f / 60.0f;

// How far ahead of the player each element touches: streams and the gust about five units,
// the strike about nine, a thrown earth well beyond any stage.
float Reach(eElementType e) {
  switch (e) {
    case eElementType::EARTH: return 40;
    case eElementType::ELECTRIC: return 8.5f;
    default: return 4.5f;
  }
}

// The stage's next target for `element`: an undone trap first, else the closest living enemy.
// Returns its distance from `from`, or a negative number when the stage is clear.
float Target(game::StageController& stage, engine::Vector3 from) {
  for (auto& trap : stage.mTraps)
    if (!trap->IsDone) return engine::Math::Distance(from, trap->GetTransform().GetPosition());
  float best = -1;
  for (auto& ai : stage.mAi) {
    if (ai->IsDead) continue;
    const float d = engine::Math::Distance(from, ai->GetTransform().GetPosition());
    if (best < 0 || d < best) best = d;
  }
  return best;
}

// What a player who reads the stage casts at the next target, and the target's distance;
// negative when the stage is clear. Fire melts ice once it is close enough.
std::pair<eElementType, float> Choose(game::StageController& stage, engine::Vector3 from) {
  for (auto& trap : stage.mTraps)
    if (!trap->IsDone)
      return {dynamic_cast<game::FireTrap*>(trap.Get()) ? eElementType::WATER : eElementType::FIRE,
              engine::Math::Distance(from, trap->GetTransform().GetPosition())};
  game::BaseAi* closest = nullptr;
  float best = -1;
  for (auto& ai : stage.mAi) {
    if (ai->IsDead) continue;
    const float d = engine::Math::Distance(from, ai->GetTransform().GetPosition());
    if (best < 0 || d < best) best = d, closest = ai.Get();
  }
  if (!closest) return {eElementType::EARTH, -1};
  if (auto* s = dynamic_cast<game::MeleeSingularAi*>(closest)) return {s->ElementType, best};
  const bool ice = dynamic_cast<game::MeleeIceManAi*>(closest) || dynamic_cast<game::MeleeIceManBigBoss*>(closest);
  if (ice && best < Reach(eElementType::FIRE)) return {eElementType::FIRE, best};
  return {eElementType::EARTH, best};
}

TEST(CataloguePlayTest, EachTutorialIsWonWithItsOwnElementAlone) {
  const std::pair<int, eElementType> rows[] = {{1, eElementType::EARTH},
                                               {3, eElementType::FIRE},
                                               {6, eElementType::AIR},
                                               {11, eElementType::WATER},
                                               {21, eElementType::ELECTRIC}};
  for (const auto& [shown, element] : rows) {
    SCOPED_TRACE("level shown as " + std::to_string(shown));
    engine::Runtime rt(engine::Services::Fakes(), {std::filesystem::path(SIGIL_SOURCE_DIR) / "assets", 7});
    engine::RegisterEngineModules(rt);
    game::RegisterGame(rt);
    rt.GetPreferences().SetInt(game::CommonSaves::PREF_CURRENT_LEVEL, shown - 1);
    rt.LoadScene("Main");
    rt.Step(kFrame);
    game::MenuGame::instance->OnClick_Start();

    float sinceCast = 10;
    int casts = 0;
    bool won = false;
    for (int frame = 0; frame < 60 * 150 && !won; ++frame) {
      rt.Step(kFrame);
      sinceCast += kFrame;
      won = rt.GetPreferences().GetInt(game::CommonSaves::PREF_CURRENT_LEVEL, 0) == shown;
      game::PlayerController* player = game::FactoryPlayer::instance->ActivePlayer.Get();
      ASSERT_TRUE(player);
      ASSERT_TRUE(player->mLeftHand->GetGameObject().IsActiveSelf()) << "lost after " << casts << " casts, at "
                                                                      << frame / 60.0f << " s";
      game::LevelManager* level = game::MainLevelManager::instance->ActiveLevel.Get();
      if (!level || !level->mActiveStage || player->IsSetPosition || !player->BendEnabled || sinceCast < 1.5f) continue;
      const float d = Target(*level->mActiveStage, player->GetTransform().GetPosition());
      if (d < 0 || d > Reach(element)) continue;
      engine::Transform& cast = *player->ElementsCreatePos;
      game::FactoryElement::instance->Bend(element, cast.GetPosition(), cast.Forward(), &cast, game::eOwner::PLAYER);
      sinceCast = 0;
      ++casts;
    }
    EXPECT_TRUE(won) << "not won after " << casts << " casts";
    EXPECT_EQ(rt.GetLog().Count("xception"), 0u);
  }
}

// Every level of the catalogue, first played at its own number with the elements the rewards
// have unlocked by then, falls to a player who reads each stage and casts once per 1.5 s.
TEST(CataloguePlayTest, EveryLevelIsWonAtItsFirstPlayByAReadingPlayer) {
  for (int shown = 1; shown <= 30; ++shown) {
    SCOPED_TRACE("level shown as " + std::to_string(shown));
    engine::Runtime rt(engine::Services::Fakes(), {std::filesystem::path(SIGIL_SOURCE_DIR) / "assets", 11});
    engine::RegisterEngineModules(rt);
    game::RegisterGame(rt);
    rt.GetPreferences().SetInt(game::CommonSaves::PREF_CURRENT_LEVEL, shown - 1);
    rt.LoadScene("Main");
    rt.Step(kFrame);
    game::MenuGame::instance->OnClick_Start();
    float sinceCast = 10;
    int casts = 0;
    bool won = false;
    for (int frame = 0; frame < 60 * 180 && !won; ++frame) {
      rt.Step(kFrame);
      sinceCast += kFrame;
      won = rt.GetPreferences().GetInt(game::CommonSaves::PREF_CURRENT_LEVEL, 0) == shown;
      game::PlayerController* player = game::FactoryPlayer::instance->ActivePlayer.Get();
      ASSERT_TRUE(player);
      if (!player->mLeftHand->GetGameObject().IsActiveSelf()) {
        ADD_FAILURE() << "lost after " << casts << " casts, at " << frame / 60.0f << " s";
        break;
      }
      game::LevelManager* level = game::MainLevelManager::instance->ActiveLevel.Get();
      if (!level || !level->mActiveStage || player->IsSetPosition || !player->BendEnabled || sinceCast < 1.5f) continue;
      auto [element, d] = Choose(*level->mActiveStage, player->GetTransform().GetPosition());
      const eElementType taught = game::MainLevelManager::instance->ActiveTutorial;
      if (taught != eElementType::NONE) element = taught;
      if (d < 0 || d > Reach(element)) continue;
      engine::Transform& cast = *player->ElementsCreatePos;
      game::FactoryElement::instance->Bend(element, cast.GetPosition(), cast.Forward(), &cast, game::eOwner::PLAYER);
      sinceCast = 0;
      ++casts;
    }
    EXPECT_TRUE(won) << "not won after " << casts << " casts";
  }
}

// The threat is real: a player who never casts loses the first level to a melee enemy that
// walks up, and the level shown as 9 to the bender's thrown earth from ten units out.
TEST(CataloguePlayTest, APlayerWhoNeverCastsLoses) {
  for (int shown : {1, 9}) {
    SCOPED_TRACE("level shown as " + std::to_string(shown));
    engine::Runtime rt(engine::Services::Fakes(), {std::filesystem::path(SIGIL_SOURCE_DIR) / "assets", 3});
    engine::RegisterEngineModules(rt);
    game::RegisterGame(rt);
    rt.GetPreferences().SetInt(game::CommonSaves::PREF_CURRENT_LEVEL, shown - 1);
    rt.LoadScene("Main");
    rt.Step(kFrame);
    game::MenuGame::instance->OnClick_Start();
    float lostAt = -1;
    for (int frame = 0; frame < 60 * 30 && lostAt < 0; ++frame) {
      rt.Step(kFrame);
      if (!game::FactoryPlayer::instance->ActivePlayer->mLeftHand->GetGameObject().IsActiveSelf()) lostAt = frame * kFrame;
    }
    EXPECT_GT(lostAt, 5.0f) << (lostAt < 0 ? "never lost" : "lost before the player could read the stage");
  }
}

}  // namespace
