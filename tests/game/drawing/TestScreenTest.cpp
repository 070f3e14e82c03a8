// The gesture test screen: mouse strokes inside its draw area, T to recognise, S to save,
// and its buttons driven through a recording stand-in for the front end's GUI.
#include "game/drawing/Test.h"

#include <gtest/gtest.h>

#include <map>

#include "DrawingFixture.h"
#include "engine/gesture/TemplateReader.h"
#include "engine/gesture/TemplateWriter.h"
#include "engine/render/LineRenderer.h"

namespace drawtest {
namespace {

using engine::Vector2;
using engine::gesture::Point;
using Rect = game::ITestScreenGui::Rect;

class RecordingGui : public game::ITestScreenGui {
 public:
  std::map<std::string, Rect> drawn;  // by text (the text field under "field")
  std::string click;                  // the button clicked in the next pass
  std::string typed;                  // what the text field is set to in the next pass, if not empty

  void Box(const Rect& r, std::string_view text) override { drawn[std::string(text)] = r; }
  void Label(const Rect& r, std::string_view text) override { drawn[std::string(text)] = r; }
  bool Button(const Rect& r, std::string_view text) override {
    drawn[std::string(text)] = r;
    return text == click;
  }
  void TextField(const Rect& r, std::string& text) override {
    drawn["field"] = r;
    if (!typed.empty()) text = typed;
  }
};

constexpr const char* kLine = R"({ "name": "Line", "components": [ { "type": "LineRenderer" } ] })";

constexpr const char* kScene = R"({ "objects": [
  { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
  { "name": "Screen", "components": [ { "type": "Test", "PrfLine": "TestLine" } ] } ] })";

class TestScreenTest : public DrawingTest {
 public:
  void Start() {
    rt.Prefabs().Add("TestLine", kLine);
    rt.LoadSceneFromText(kScene, "TestScreen");
    Frame();
    screen = rt.GetScene()->FindObjectOfType<game::Test>();
  }
  void Mouse(Vector2 p) { Touch(p); }
  void Key(const std::string& key) {
    rt.GetInput().FeedKeyDown(key);
    Frame();
  }
  std::size_t Lines() { return rt.GetScene()->FindObjectsOfType<engine::LineRenderer>().size(); }
  void Gui(const std::string& click = "", const std::string& typed = "") {
    gui.click = click;
    gui.typed = typed;
    screen->OnGUI(gui);
  }

  game::Test* screen = nullptr;
  RecordingGui gui;
};

TEST_F(TestScreenTest, DrawsInsideItsAreaRecognisesWithTAndSavesWithS) {
  // Upright for the screen means upside down in file terms: it stores y negated.
  Assets().Add("GestureSet/10-stylus-MEDIUM/tri.xml",
               engine::gesture::WriteTemplate(std::vector<Point>{{0, 0}, {100, 0}, {50, -90}, {0, 0}}, "fire"));
  Assets().Add("GestureSet/10-stylus-MEDIUM/broken.xml", "<Gesture");
  std::string error;
  ASSERT_TRUE(engine::gesture::WriteTemplateFile(
      data / "earth-1.xml", std::vector<Point>{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, "earth", error));
  Start();
  ASSERT_EQ(screen->GetTrainingSet().size(), 2u);
  EXPECT_EQ(Log().Count("broken"), 1u);
  EXPECT_TRUE(Log().Contains(data.string()));
  EXPECT_EQ(screen->GetDrawArea().size, Vector2(720, 1920));  // the left two thirds

  // A press outside the area starts nothing.
  Mouse({900, 300});
  Mouse({950, 300});
  Lift({950, 300});
  EXPECT_EQ(Lines(), 0u);
  EXPECT_TRUE(screen->GetDrawnPoints().empty());

  // An upright triangle, one point per frame; T while the button is held does nothing.
  const std::vector<Vector2> triangle{{100, 100}, {300, 100}, {200, 280}, {100, 100}};
  for (const auto& p : triangle) Mouse(p);
  rt.GetInput().FeedKeyDown("T");
  Mouse(triangle.back());
  rt.GetInput().FeedPointer(false, triangle.back());
  Frame();
  ASSERT_EQ(screen->GetDrawnPoints().size(), 5u);
  EXPECT_EQ(screen->GetDrawnPoints()[2], (Point{200, -280, 0}));
  EXPECT_TRUE(screen->GetMessage().empty());
  ASSERT_EQ(Lines(), 1u);
  EXPECT_EQ(rt.GetScene()->FindObjectOfType<engine::LineRenderer>()->GetPositionCount(), 5u);

  Key("T");
  EXPECT_TRUE(Log().Contains("Line Test"));
  EXPECT_EQ(screen->GetMessage().rfind("fire ", 0), 0u) << screen->GetMessage();
  EXPECT_TRUE(screen->GetDrawnPoints().empty());
  Frame();
  EXPECT_EQ(Lines(), 0u);

  // Two strokes, then S: one file, one more template, and only the current line goes.
  Mouse({100, 500});
  Mouse({300, 500});
  Lift({300, 500});
  Mouse({100, 700});
  Mouse({300, 700});
  Lift({300, 700});
  EXPECT_EQ(screen->GetDrawnPoints().back().StrokeID, 1);
  Gui("", "lines");
  Key("S");
  EXPECT_TRUE(Log().Contains("Kayit ediliyor"));
  EXPECT_EQ(screen->GetTrainingSet().size(), 3u);
  EXPECT_EQ(screen->GetTrainingSet().back().GetName(), "lines");
  Frame();
  EXPECT_EQ(Lines(), 1u);
  std::size_t saved = 0;
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().filename().string().rfind("lines-", 0) == 0) ++saved;
  EXPECT_EQ(saved, 1u);
}

TEST_F(TestScreenTest, ButtonsRecogniseAndAddOnlyWithPointsAndAName) {
  Start();
  Gui();
  const float h = 1920;
  // The draw area on the left two thirds; the controls stacked in the column beside it.
  EXPECT_EQ(gui.drawn.at("Draw Area"), (Rect{0, 0, 720, h}));
  EXPECT_EQ(gui.drawn.at("Recognize"), (Rect{730, 10, 340, 36}));
  EXPECT_EQ(gui.drawn.at("Add as: "), (Rect{730, 62, 340, 24}));
  EXPECT_EQ(gui.drawn.at("field"), (Rect{730, 86, 340, 32}));
  EXPECT_EQ(gui.drawn.at("Add"), (Rect{730, 126, 340, 36}));
  EXPECT_EQ(gui.drawn.at(""), (Rect{730, 178, 340, 80}));  // the empty message

  Gui("Add", "zed");  // no points yet
  EXPECT_TRUE(screen->GetTrainingSet().empty());
  EXPECT_EQ(screen->GetNewGestureName(), "zed");

  for (Vector2 p : {Vector2(100, 100), Vector2(300, 100), Vector2(100, 300), Vector2(300, 300)}) Mouse(p);
  Lift({300, 300});
  Gui("Recognize");
  EXPECT_EQ(screen->GetMessage(), "No match 0");
  Gui("Add");
  ASSERT_EQ(screen->GetTrainingSet().size(), 1u);
  EXPECT_EQ(screen->GetTrainingSet()[0].GetName(), "zed");
  EXPECT_TRUE(screen->GetNewGestureName().empty());
  Gui("Add");  // no name now
  EXPECT_EQ(screen->GetTrainingSet().size(), 1u);

  Gui("Recognize");  // recognises without clearing
  EXPECT_EQ(screen->GetMessage(), "zed 1");
  EXPECT_EQ(screen->GetDrawnPoints().size(), 4u);
  EXPECT_FALSE(std::filesystem::directory_iterator(data) != std::filesystem::directory_iterator());
}

// On the window's screen and on a phone's, no part of the lab covers another or leaves the screen.
TEST(TestScreenLayout, NoPartOverlapsAnotherOnAnyScreen) {
  using game::Test;
  for (const auto& [w, h] : {std::pair{540.0f, 960.0f}, {1080.0f, 1920.0f}, {360.0f, 640.0f}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const engine::UiRect area{{0, 0}, {w - std::floor(w / 3), h}};
    const Test::GuiLayout l = Test::LayOut(w, h, area);
    const std::pair<const char*, Rect> parts[] = {
        {"draw area", l.drawArea}, {"Recognize", l.recognize}, {"Add as", l.addAs}, {"field", l.field}, {"Add", l.add},
        {"message", l.message}};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
      const Rect& a = parts[i].second;
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= w && a.y + a.height <= h) << parts[i].first;
      EXPECT_GT(a.width, 0) << parts[i].first;
      for (std::size_t j = i + 1; j < std::size(parts); ++j) {
        const Rect& b = parts[j].second;
        const bool apart =
            a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
      }
    }
  }
}

}  // namespace
}  // namespace drawtest
