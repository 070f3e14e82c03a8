// The practice screen in a whole game scene: reached from the settings panel and after a won
// tutorial level; strokes drawn on its own draw area are classified, kept as the player's
// templates in the data folder when they cast the asked element or nothing, refused when they
// cast another, and forgotten on request.
#include <cmath>
#include <cstdlib>

#include "ScreensFixture.h"
#include "engine/gesture/PlayerTemplates.h"
#include "engine/ui/RectTransform.h"
#include "game/drawing/GestureManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/ui/MenuEnd.h"
#include "game/ui/MenuPractice.h"

namespace {

using namespace screenstest;
using engine::Vector2;

class PracticeScreenTest : public ScreensTest {
 protected:
  PracticeScreenTest() {
    rt = MakeRuntime(engine::Services::Fakes(data));
    game::GestureManager::trainingSet.clear();
    // A sharp square for earth and a triangle for fire: enough to tell the two apart.
    game::GestureManager::trainingSet.emplace_back(ToPoints(Square(Vector2(0), 100)), "earth");
    game::GestureManager::trainingSet.emplace_back(ToPoints(Triangle(Vector2(0), 100)), "fire");
  }
  ~PracticeScreenTest() override {
    rt.reset();
    game::GestureManager::trainingSet.clear();
  }

  // The game scene with the template store using the player's strokes.
  void LoadWithStore() {
    nlohmann::json scene = nlohmann::json::parse(GameScene(flowtest::LevelList(20), kRewards));
    scene["objects"][0]["components"].push_back({{"type", "GestureManager"}, {"Player", true}});
    std::ofstream(assets / "scenes" / (std::string(kScene) + ".json")) << scene.dump(1);
    rt->LoadScene(kScene);
    Frame();
  }

  static std::vector<engine::gesture::Point> ToPoints(const std::vector<Vector2>& v) {
    std::vector<engine::gesture::Point> out;
    for (const Vector2& p : v) out.push_back({p.x, p.y, 0});
    return out;
  }
  static std::vector<Vector2> Along(std::vector<Vector2> corners) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
      for (int k = 0; k < 12; ++k) out.push_back(corners[i] + (corners[i + 1] - corners[i]) * (k / 12.0f));
    out.push_back(corners.back());
    return out;
  }
  static std::vector<Vector2> Square(Vector2 at, float side) {
    return Along({at, at + Vector2(side, 0), at + Vector2(side, side), at + Vector2(0, side), at});
  }
  static std::vector<Vector2> Triangle(Vector2 at, float side) {
    return Along({at, at + Vector2(side, 0), at + Vector2(side / 2, side * 0.9f), at});
  }

  // One touch along `path` (screen pixels), a point a frame, pressed on the practice draw area.
  void Draw(const std::vector<Vector2>& path) {
    for (const Vector2& p : path) {
      rt->GetInput().FeedPointer(true, p);
      Frame();
    }
    rt->GetInput().FeedPointer(false, path.back());
    Frame();
  }
  Vector2 DrawCentre() {
    return At("PanelPractice/DrawArea").GetComponent<engine::RectTransform>()->GetScreenRect().Center();
  }
  std::size_t KeptFiles() {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(data / "strokes", ec)) n += e.path().extension() == ".xml";
    return n;
  }

  sigiltest::TempFolder dataFolder{"sigil-practice"};
  std::filesystem::path data = dataFolder.Path();
};

TEST_F(PracticeScreenTest, FromSettingsItAsksEachOwnedShapeKeepsTheStrokesAndForgetsThem) {
  LoadWithStore();
  Tap("PanelGame/Main/Settings");
  Tap("PanelSettings/Practice");
  ASSERT_EQ(ShownPanel(), 4);
  // A new player owns earth only.
  EXPECT_EQ(TextAt("PanelPractice/Prompt"), "DRAW A SQUARE FOR EARTH  1/3");
  const Vector2 c = DrawCentre() - Vector2(150);

  Draw(Square(c, 300));
  EXPECT_EQ(TextAt("PanelPractice/Result").rfind("EARTH CAST", 0), 0u) << TextAt("PanelPractice/Result");
  EXPECT_EQ(TextAt("PanelPractice/Prompt"), "DRAW A SQUARE FOR EARTH  2/3");
  EXPECT_EQ(TextAt("PanelPractice/Kept"), "1 OF YOUR STROKES KEPT");
  EXPECT_EQ(KeptFiles(), 1u);

  // A triangle casts fire: kept as earth it would take fire's strokes, so it is refused.
  Draw(Triangle(c, 300));
  EXPECT_EQ(TextAt("PanelPractice/Result"), "THAT CAST FIRE: TRY A SQUARE AGAIN");
  EXPECT_EQ(TextAt("PanelPractice/Prompt"), "DRAW A SQUARE FOR EARTH  2/3");
  EXPECT_EQ(KeptFiles(), 1u);

  Draw(Square(c, 250));
  Draw(Square(c + Vector2(20), 280));
  EXPECT_EQ(TextAt("PanelPractice/Prompt"), "ALL DONE: YOUR STROKES ARE KEPT");
  EXPECT_EQ(KeptFiles(), 3u);
  EXPECT_EQ(game::GestureManager::instance->PlayerStrokeCount("earth"), 3u);
  // Drawing on after the round keeps nothing more.
  Draw(Square(c, 300));
  EXPECT_EQ(KeptFiles(), 3u);

  Tap("PanelPractice/Forget");
  EXPECT_EQ(KeptFiles(), 0u);
  EXPECT_EQ(TextAt("PanelPractice/Kept"), "0 OF YOUR STROKES KEPT");
  EXPECT_EQ(game::GestureManager::instance->PlayerStrokeCount(), 0u);
  Tap("PanelPractice/Back");
  EXPECT_EQ(ShownPanel(), 2);
  EXPECT_EQ(Exceptions(), 0u);
}

TEST_F(PracticeScreenTest, KeptStrokesCountInTheNextSceneAndTheEndScreenOffersPracticeAfterATutorial) {
  LoadWithStore();
  std::string error;
  engine::gesture::PlayerTemplates store(data / "strokes");
  // A shape the shipped set does not know, kept as the player's fire.
  std::vector<engine::gesture::Point> zig;
  for (int i = 0; i <= 40; ++i) zig.push_back({static_cast<float>(i * 5), static_cast<float>((i % 10) * 20), 0});
  ASSERT_TRUE(store.Add("fire", zig, error)) << error;
  LoadWithStore();  // a reload, as level select does
  std::vector<Vector2> drawn;
  for (const auto& p : zig) drawn.push_back({p.X * 2, p.Y * 2});
  EXPECT_EQ(game::GestureManager::instance->Check(drawn).ClassName, "fire");

  game::MainLevelManager::instance->ActiveTutorial = game::eElementType::FIRE;
  game::MenuEnd::instance->Activate(true);
  Frame();  // lays the shown button out
  EXPECT_TRUE(Shown("PanelEnd/Practice"));
  Tap("PanelEnd/Practice");
  EXPECT_EQ(ShownPanel(), 4);
  Tap("PanelPractice/Back");
  EXPECT_EQ(ShownPanel(), 1);
  for (const auto& [tutorial, won] : {std::pair{game::eElementType::NONE, true}, {game::eElementType::FIRE, false}}) {
    game::MainLevelManager::instance->ActiveTutorial = tutorial;
    game::MenuEnd::instance->Activate(won);
    EXPECT_FALSE(Shown("PanelEnd/Practice"));
  }
}

}  // namespace
