// The game scene as shipped: loaded in a whole runtime without a complaint, thirty levels and
// more with the boss cadence, tutorials that their element can win and that the rewards have
// unlocked by then, and every enemy, boss, trap and prop kind somewhere in the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <typeinfo>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/GameModule.h"
#include "game/combat/BenderAi.h"
#include "game/combat/ColapsableDoor.h"
#include "game/combat/DoorTrap.h"
#include "game/combat/DynamicEnv.h"
#include "game/combat/FireTrap.h"
#include "game/combat/FoeRules.h"
#include "game/combat/IceTrap.h"
#include "game/combat/MeleeAi.h"
#include "game/combat/MeleeBigBoss.h"
#include "game/combat/MeleeIceManAi.h"
#include "game/combat/MeleeIceManBigBoss.h"
#include "game/combat/MeleeRunnerBoss.h"
#include "game/combat/MeleeSingularAi.h"
#include "game/flow/CommonSaves.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/shared/ElementRules.h"
#include "game/ui/ColorPaletteManager.h"
#include "game/ui/RewardManager.h"

namespace {

using game::eElementType;

// Loads the shipped "Main" scene into a runtime built on fake services and inspects the live
// objects. Load must come first in each test, because the level list and the managers are reached
// through static instances that the tests expect the scene to have set. From there the tests walk
// from the catalogue to its levels, their stages and the enemies, traps and props below them. A
// level's index counts from 0, while the messages name it by the number shown, one higher.
class MainSceneTest : public ::testing::Test {
 protected:
  MainSceneTest() : rt(engine::Services::Fakes(), {std::filesystem::path(SIGIL_SOURCE_DIR) / "assets", 1}) {
    engine::RegisterEngineModules(rt);
    game::RegisterGame(rt);
  }
  // The saved level is stored before the scene is loaded, so it is already there for anything that
  // reads it while starting. The single step then runs a first frame. Called again on the same
  // runtime, it loads the scene anew with another saved level.
  void Load(int savedLevel = 0) {
    rt.GetPreferences().SetInt(game::CommonSaves::PREF_CURRENT_LEVEL, savedLevel);
    rt.LoadScene("Main");
    rt.Step(1.0f / 60.0f);
  }
  // Plain pointers in catalogue order, so entry 0 is the level shown as 1. The instance is not
  // checked for null here, so Load has to have run. Tests that load again also ask for the list
  // again.
  std::vector<game::LevelManager*> Levels() {
    std::vector<game::LevelManager*> out;
    for (auto& l : game::MainLevelManager::instance->Levels) out.push_back(l.Get());
    return out;
  }

  engine::Runtime rt;
};

TEST_F(MainSceneTest, LoadsAndStartsWithoutAComplaint) {
  Load();
  // Half a second more of frames, so complaints made after the first frame are caught too.
  for (int i = 0; i < 30; ++i) rt.Step(1.0f / 60.0f);
  std::string complaints;
  // The words "rror" and "xception" lack their first letter so that both the capital and the small
  // spelling match. Every matching line is gathered before the check, so one failure prints them
  // all.
  for (const std::string& line : rt.GetLog().Lines())
    if (line.find("not set in the scene") != std::string::npos || line.find("rror") != std::string::npos ||
        line.find("xception") != std::string::npos || line.find("missing") != std::string::npos ||
        line.find("stays locked") != std::string::npos || line.find("no palettes") != std::string::npos)
      complaints += line + "\n";
  EXPECT_EQ(complaints, "");
  // An assert rather than an expect, because the next line goes through the pointer.
  ASSERT_NE(game::MainLevelManager::instance, nullptr);
  EXPECT_TRUE(game::MainLevelManager::instance->IsPlayable());
  EXPECT_GE(game::ColorPaletteManager::instance->Palettes.size(), 4u);
}

TEST_F(MainSceneTest, ThirtyLevelsOfOneToFourStagesWithABossEveryFifth) {
  Load();
  const auto levels = Levels();
  ASSERT_GE(levels.size(), 30u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int shown = static_cast<int>(i) + 1;
    // Ten is tried before five, since every multiple of ten is also one of five: 20 gives
    // BIG_BOSS, 15 gives BOSS and 16 gives NORMAL.
    const auto want = shown % 10 == 0  ? game::eLevelType::BIG_BOSS
                      : shown % 5 == 0 ? game::eLevelType::BOSS
                                       : game::eLevelType::NORMAL;
    EXPECT_EQ(levels[i]->LevelType, want) << "level shown as " << shown;
    EXPECT_GE(levels[i]->mStages.size(), 1u) << shown;
    EXPECT_LE(levels[i]->mStages.size(), 4u) << shown;
    bool hasBoss = false;
    for (auto* ai : levels[i]->GetGameObject().GetComponentsInChildren<game::BaseAi>(true))
      hasBoss = hasBoss || dynamic_cast<game::BaseBoss*>(ai);
    // This cuts both ways: a boss in a NORMAL level fails just as a boss level without one does.
    EXPECT_EQ(hasBoss, want != game::eLevelType::NORMAL) << "level shown as " << shown;
  }
}

TEST_F(MainSceneTest, EachTutorialRunsWithItsElementOwnedAndEveryStageWinnableWithIt) {
  for (const game::Tutorial& tutorial : game::kTutorials) {
    const int shown = tutorial.levelIndex + 1;
    SCOPED_TRACE("level shown as " + std::to_string(shown));
    // Each tutorial is entered the way a player with that progress would enter it: with its level
    // as the saved one, in a freshly loaded scene. That is what makes the rewards below show as
    // won or not.
    Load(tutorial.levelIndex);
    auto* catalogue = game::MainLevelManager::instance;
    EXPECT_EQ(catalogue->GetTutorial(tutorial.levelIndex), tutorial.element);
    // An element that no reward unlocks has a negative index and skips this check. The assert on
    // the size comes before the list is indexed.
    if (const int reward = game::RewardManager::IndexOf(tutorial.element); reward >= 0) {
      const auto& rewards = game::RewardManager::instance->RewardsItems;
      ASSERT_GT(rewards.size(), static_cast<std::size_t>(reward));
      EXPECT_TRUE(rewards[reward].isFinished()) << rewards[reward].Name << " not yet won";
    }
    game::LevelManager& level = *Levels().at(tutorial.levelIndex);
    int foes = 0;
    for (auto& stage : level.mStages) {
      // Enemies and traps are put in one list of their common base, because DefeatingFoe takes
      // either and both have to yield to the element taught.
      std::vector<const engine::Component*> inStage;
      for (auto& ai : stage->mAi) inStage.push_back(ai.Get());
      for (auto& trap : stage->mTraps) inStage.push_back(trap.Get());
      EXPECT_FALSE(inStage.empty()) << stage->GetGameObject().GetName() << " has nothing to teach";
      for (const engine::Component* c : inStage) {
        EXPECT_TRUE(game::DefeatingFoe(*c).Has(tutorial.element))
            << c->GetGameObject().GetName() << " does not yield to the element taught";
        ++foes;
      }
    }
    // Without this count, a level with no stages would pass, as the loop above would check
    // nothing.
    EXPECT_GT(foes, 0);
  }
}

// Walks the whole catalogue once, counting each kind under a text label, and compares the labels
// with a wanted list at the end. Looking up a label that was never counted gives 0, so a kind that
// is nowhere placed fails under its own name.
TEST_F(MainSceneTest, EveryKindOfEnemyBossTrapAndPropIsPlayedSomewhere) {
  Load();
  std::map<std::string, int> seen;
  int fogOn = 0, fogOff = 0, jumps = 0, walks = 0;
  std::set<std::size_t> stageCounts;
  for (game::LevelManager* level : Levels()) {
    (level->UseGlobalFog ? fogOn : fogOff)++;
    stageCounts.insert(level->mStages.size());
    jumps += level->StartWithJump;
    // A jump counts whether it opens a level or ends a stage; a walk is counted only for a stage
    // that ends without a jump.
    for (auto& stage : level->mStages) (stage->JumpAtEnd ? jumps : walks)++;
    engine::GameObject& o = level->GetGameObject();
    for (auto* ai : o.GetComponentsInChildren<game::BaseAi>(true)) {
      // The exact type is compared, so an object of a derived class is not counted as its base
      // class. The traps further down use dynamic_cast, which would accept a derived class as
      // well.
      const std::type_info& t = typeid(*ai);
      if (t == typeid(game::MeleeAi)) seen[ai->HasShield ? "melee with shield" : "melee"]++;
      if (t == typeid(game::MeleeIceManAi)) seen["ice man"]++;
      // The element's number becomes part of the label, as in "singular 2", so each element is
      // counted apart and has to appear by itself.
      if (t == typeid(game::MeleeSingularAi))
        seen["singular " + std::to_string(static_cast<int>(static_cast<game::MeleeSingularAi*>(ai)->ElementType))]++;
      if (t == typeid(game::BenderAi))
        seen["bender " + std::to_string(static_cast<int>(static_cast<game::BenderAi*>(ai)->ElementType))]++;
      if (t == typeid(game::MeleeBigBoss)) seen["big boss"]++;
      if (t == typeid(game::MeleeIceManBigBoss)) seen["ice big boss"]++;
      if (t == typeid(game::MeleeRunnerBoss)) seen["runner boss"]++;
    }
    for (auto* trap : o.GetComponentsInChildren<game::BaseTrap>(true)) {
      if (dynamic_cast<game::DoorTrap*>(trap)) seen["door trap"]++;
      if (dynamic_cast<game::IceTrap*>(trap)) seen["ice trap"]++;
      if (dynamic_cast<game::FireTrap*>(trap)) seen["fire trap"]++;
    }
    for (auto* env : o.GetComponentsInChildren<game::BaseEnv>(true)) {
      if (typeid(*env) == typeid(game::DynamicEnv)) seen["dynamic object"]++;
      if (typeid(*env) == typeid(game::ColapsableDoor)) seen["collapsible door"]++;
    }
  }
  std::vector<std::string> wanted = {"melee",        "melee with shield", "ice man",         "big boss",
                                     "ice big boss", "runner boss",       "door trap",       "ice trap",
                                     "fire trap",    "dynamic object",    "collapsible door"};
  for (int e = 0; e < 4; ++e) wanted.push_back("singular " + std::to_string(e));  // the four shapes
  // Benders are wanted for all five element numbers, 0 to 4, one more than the singular enemies.
  for (int e = 0; e < 5; ++e) wanted.push_back("bender " + std::to_string(e));
  for (const std::string& w : wanted) EXPECT_GT(seen[w], 0) << "no " << w << " in the catalogue";
  EXPECT_GT(fogOn, 0);
  EXPECT_GT(fogOff, 0);
  EXPECT_GT(jumps, 0);
  EXPECT_GT(walks, 0);
  // The set holds each stage count that occurs in some level, so this asks for at least one level
  // with exactly four.
  EXPECT_TRUE(stageCounts.count(4)) << "no level of four stages";
}

}  // namespace
