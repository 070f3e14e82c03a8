// Casting through the real touch path: a finger traces each shipped template's shape on the
// draw area, the draw surface hands the trail to the player, the template store names the
// element and the player casts it. The flow tests' screen gets a canvas and a live draw area.
#include <algorithm>

#include "PlayerFixture.h"
#include "engine/gesture/TemplateReader.h"
#include "game/drawing/GestureManager.h"
#include "game/ui/MenuGame.h"

namespace {

using namespace playertest;
using engine::Vector2;
using game::eElementType;
using nlohmann::json;

const json kStretch = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};

// Adds `component` unless the object already has one of its type.
void Ensure(json& components, const json& component) {
  for (const auto& c : components)
    if (c["type"] == component["type"]) return;
  components.push_back(component);
}

// Walks the scene text and gives the in-game screen what a touch needs to reach the surface.
void MakeDrawAreaLive(json& object) {
  if (object.contains("prefab")) return;  // a template brings its own
  const std::string name = object.value("name", "");
  auto& components = object["components"];
  if (components.is_null()) components = json::array();
  if (name == "Canvas") Ensure(components, {{"type", "Canvas"}});
  if (name == "PanelGame" || name == "GameView") Ensure(components, kStretch);
  if (name == "PanelGame")
    for (auto& c : components)
      if (c["type"] == "MenuGame" && !c.contains("PrfUIDrawElement")) c["PrfUIDrawElement"] = "UIDrawElement";
  if (name == "DrawArea") {
    Ensure(components, {{"type", "RectTransform"},
                        {"anchorMin", {0, 0}},
                        {"anchorMax", {1, 0.35}},
                        {"pivot", {0.5, 0}},
                        {"sizeDelta", {0, 0}}});
    Ensure(components, {{"type", "Image"}, {"color", {1, 1, 1, 0}}});
    Ensure(components, {{"type", "PointerEvents"},
                        {"onPointerDown", {{{"target", "p0"}, {"method", "OnDown_Draw"}}}},
                        {"onPointerUp", {{{"target", "p0"}, {"method", "OnUp_Draw"}}}}});
  }
  if (object.contains("children"))
    for (auto& child : object["children"]) MakeDrawAreaLive(child);
}

class DrawnCastTest : public PlayerTest {
 protected:
  DrawnCastTest() { game::GestureManager::trainingSet.clear(); }
  ~DrawnCastTest() override { game::GestureManager::trainingSet.clear(); }

  void Play() {
    SetSavedLevel(21);  // every reward won, no tutorial
    Load(flowtest::LevelList(20),
         {{{"name", "Gestures"}, {"components", {{{"type", "GestureManager"}, {"Read", true}}}}}}, [](json& scene) {
           for (auto& object : scene["objects"]) MakeDrawAreaLive(object);
         });
    game::MenuGame::instance->OnClick_Start();
    ASSERT_GT(FramesUntil([&] { return !Player().IsSetPosition; }), 0);
  }

  // The template's shape fitted into a 400-pixel square in the middle of the draw area, one
  // frame per point with the finger down, lifted at the end.
  void Trace(const std::string& file) {
    std::string error;
    auto data = engine::gesture::ParseTemplateFile(
        std::filesystem::path(SIGIL_SOURCE_DIR) / "assets/Resources/Data/Old" / (file + ".xml"), error);
    ASSERT_TRUE(data) << error;
    Vector2 lo(1e9f), hi(-1e9f);
    for (const auto& p : data->Points) lo = glm::min(lo, Vector2(p.X, p.Y)), hi = glm::max(hi, Vector2(p.X, p.Y));
    const float scale = 400 / std::max(hi.x - lo.x, hi.y - lo.y);
    const Vector2 centre = (lo + hi) / 2.0f;
    Vector2 at;
    for (const auto& p : data->Points) {
      at = Vector2(540, 336) + (Vector2(p.X, p.Y) - centre) * scale;
      rt.GetInput().FeedPointer(true, at);
      Frame();
    }
    rt.GetInput().FeedPointer(false, at);
    Frame();
  }
};

TEST_F(DrawnCastTest, TracingEachTemplatesShapeOnTheDrawAreaCastsItsElement) {
  Play();
  for (const PlayerElement& c : kPlayerElements) {
    const std::string file = std::string(c.word) + "-3";
    SCOPED_TRACE(file);
    Trace(file);
    const auto elements = Scene().FindObjectsOfType<game::BaseElement>();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->ElementType, c.type);
    EXPECT_FALSE(Find("DrawArea").IsActiveSelf()) << "no new stroke during the cast";
    game::FactoryElement::instance->Reset();
    ASSERT_GT(FramesUntil([&] { return Find("DrawArea").IsActiveSelf(); }, 70), 0);
    Frame();
  }
  EXPECT_EQ(Exceptions(), 0u);
}

}  // namespace
