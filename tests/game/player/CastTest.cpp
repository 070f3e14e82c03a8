// Casting from a finished stroke: the shipped gesture templates classify it, the tutorial and
// the rewards gate it, and a cast switches the draw area off for its second unless the level's
// last stage ended meanwhile. Each element is cast once from its own template's shape.
#include "PlayerFixture.h"
#include "engine/gesture/TemplateReader.h"
#include "game/drawing/GestureManager.h"
#include "game/flow/CommonSaves.h"
#include "game/shared/MathUtility.h"
#include "game/ui/MenuGame.h"

namespace {

using namespace playertest;
using engine::Vector2;
using game::eElementType;

// The points of a shipped template file, as a stroke of that shape would arrive.
std::vector<Vector2> StrokeOf(const std::string& file) {
  std::string error;
  auto data = engine::gesture::ParseTemplateFile(
      std::filesystem::path(SIGIL_SOURCE_DIR) / "assets/Resources/Data/Old" / (file + ".xml"), error);
  if (!data) throw std::runtime_error(error);
  std::vector<Vector2> points;
  for (const auto& p : data->Points) points.emplace_back(p.X, p.Y);
  return points;
}

class CastTest : public PlayerTest {
 protected:
  CastTest() { game::GestureManager::trainingSet.clear(); }
  ~CastTest() override { game::GestureManager::trainingSet.clear(); }

  // Starts the run on saved level `level` and waits until the player stands at the first stand.
  void Play(int level, std::vector<flowtest::LevelSpec> levels = flowtest::LevelList(20)) {
    SetSavedLevel(level);
    Load(levels, {{{"name", "Gestures"}, {"components", {{{"type", "GestureManager"}, {"Read", true}}}}}});
    game::MenuGame::instance->OnClick_Start();
    ASSERT_GT(FramesUntil([&] { return !Player().IsSetPosition; }), 0);
  }
  // The element objects in the scene, by type.
  std::vector<game::BaseElement*> Cast() { return Scene().FindObjectsOfType<game::BaseElement>(); }
  bool DrawAreaOn() { return Find("DrawArea").IsActiveSelf(); }
  bool Magic() { return Player().mLeftHandAnim->GetBool("Magic") && Player().mRightHandAnim->GetBool("Magic"); }
};

TEST_F(CastTest, EachElementsTemplateShapeCastsItFromTheCastingPoint) {
  Play(21);  // every reward won, no tutorial
  ASSERT_EQ(Catalogue().ActiveTutorial, eElementType::NONE);
  for (const PlayerElement& c : kPlayerElements) {
    const std::string file = std::string(c.word) + "-1";
    SCOPED_TRACE(file);
    ASSERT_EQ(game::MathUtility::GetType(StrokeOf(file)), c.type);
    Player().OnDrawEnd(StrokeOf(file));
    const auto elements = Cast();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->ElementType, c.type);
    EXPECT_EQ(elements[0]->Owner, game::eOwner::PLAYER);
    EXPECT_TRUE(engine::Math::Approximately(elements[0]->GetTransform().GetPosition(),
                                            Player().ElementsCreatePos->GetPosition()));
    game::FactoryElement::instance->Reset();
    Frames(61);
  }
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(CastTest, TheFireTutorialRefusesAnEarthStrokeAndCastsFire) {
  Play(2);
  ASSERT_EQ(Catalogue().ActiveTutorial, eElementType::FIRE);
  const std::size_t haptics = Device().haptics;
  Player().Bend(StrokeOf("earth-2"));
  EXPECT_TRUE(Cast().empty()) << "earth is always owned, but the tutorial teaches fire";
  EXPECT_FALSE(Player().IsBending) << "a stroke that casts nothing passes in one step";
  EXPECT_TRUE(DrawAreaOn());
  Frames(5);
  EXPECT_EQ(Device().haptics, haptics);

  Player().Bend(StrokeOf("fire-2"));
  ASSERT_EQ(Cast().size(), 1u);
  EXPECT_EQ(Cast()[0]->ElementType, eElementType::FIRE);
  Frames(5);
  EXPECT_EQ(Device().haptics, haptics + 2) << "two light pulses";
}

TEST_F(CastTest, AnElementCastsOnceTheSavedLevelReachesItsReward) {
  Play(3);  // no tutorial; rewards 1 to 3 (fire, air, water) won, electric's is level 4
  ASSERT_EQ(Catalogue().ActiveTutorial, eElementType::NONE);
  EXPECT_TRUE(Player().IsElementEnabled(eElementType::WATER));
  EXPECT_FALSE(Player().IsElementEnabled(eElementType::ELECTRIC));
  EXPECT_FALSE(Player().IsElementEnabled(eElementType::NONE));
  Player().Bend(StrokeOf("electiric-2"));
  EXPECT_TRUE(Cast().empty());
  EXPECT_TRUE(DrawAreaOn());

  game::CommonSaves::instance->SetCurrentLevel(4);
  Player().Bend(StrokeOf("electiric-2"));
  ASSERT_EQ(Cast().size(), 1u);
  EXPECT_EQ(Cast()[0]->ElementType, eElementType::ELECTRIC);
}

TEST_F(CastTest, ACastTurnsTheDrawAreaOffForASecondAndAfterTheLastStageItStaysOff) {
  Play(4);
  Player().Bend(StrokeOf("water-2"));
  EXPECT_TRUE(Player().IsBending);
  EXPECT_FALSE(DrawAreaOn());
  Frame();
  EXPECT_TRUE(Magic()) << "the hands cast";
  const int off = FramesUntil([&] { return DrawAreaOn(); });
  EXPECT_EQ(off + 1, 60) << "one second after the cast";
  EXPECT_FALSE(Magic());
  Frame();
  EXPECT_FALSE(Player().IsBending);

  // The level's one stage ends during the next cast's second: casting is over for this level.
  Player().Bend(StrokeOf("water-2"));
  Frames(10);
  Catalogue().ActiveLevel->mStages.at(0)->mAi.at(0)->IsDead = true;
  ASSERT_GT(FramesUntil([&] { return !Player().BendEnabled; }, 10), 0);
  Frames(120);
  EXPECT_FALSE(Player().IsBending);
  EXPECT_FALSE(DrawAreaOn());
  Player().Bend(StrokeOf("water-2"));
  EXPECT_FALSE(Player().IsBending) << "strokes after the last stage are dropped";
}

}  // namespace
