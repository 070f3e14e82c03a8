// Rect layout on screen and world canvases: anchors, pivots and scaling with the screen; rects
// spawned by code at a touch position; images' fill amount.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {
namespace {

using engine::Image;
using engine::RectTransform;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

// A bottom draw area stretched across the screen with a 20-unit margin each side, and a
// button hanging 100 units below the top edge. The button's file position is not its place.
constexpr const char* kScreenScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
    { "name": "DrawArea", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.35], "pivot": [0.5, 0],
        "sizeDelta": [-40, 0] },
      { "type": "Image", "color": [1, 1, 1, 0] } ] },
    { "name": "Start", "position": [5, 5, 0], "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -100], "sizeDelta": [400, 120] },
      { "type": "Image" } ] } ] } ] })";

void ExpectRect(const UiRect& got, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(got.min.x, x0, 1e-3f);
  EXPECT_NEAR(got.min.y, y0, 1e-3f);
  EXPECT_NEAR(got.Max().x, x1, 1e-3f);
  EXPECT_NEAR(got.Max().y, y1, 1e-3f);
}

TEST_F(UiTest, ScreenRectsFollowAnchorsPivotAndScreenSize) {
  struct Case {
    int w, h;
    float match, scale;
    float drawX0, drawX1, drawY1;  // the draw area starts at y 0
    float btnX0, btnX1, btnY0, btnY1;
  };
  const Case cases[] = {
      {1080, 1920, 0, 1, 20, 1060, 672, 340, 740, 1700, 1820},      // the reference screen
      {540, 960, 0, 0.5f, 10, 530, 336, 170, 370, 850, 910},        // half size: everything halves
      {1080, 2400, 0, 1, 20, 1060, 840, 340, 740, 2180, 2300},      // taller, matched on width
      {1080, 2400, 1, 1.25f, 25, 1055, 840, 290, 790, 2125, 2275},  // taller, matched on height
  };
  Load(kScreenScene);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
    SetScreen(c.w, c.h);
    Get<engine::Canvas>("Canvas").SetMatchWidthOrHeight(c.match);
    Ui().Layout();
    EXPECT_NEAR(Get<engine::Canvas>("Canvas").GetScaleFactor(), c.scale, 1e-5f);
    const auto& draw = Get<RectTransform>("DrawArea");
    ExpectRect(draw.GetScreenRect(), c.drawX0, 0, c.drawX1, c.drawY1);
    // World position is the pivot in pixels: bottom centre.
    EXPECT_NEAR(Find("DrawArea").GetTransform().GetPosition().x, c.w / 2.0f, 1e-3f);
    EXPECT_NEAR(Find("DrawArea").GetTransform().GetPosition().y, 0, 1e-3f);
    // Sizes are in canvas units, whatever the screen.
    EXPECT_NEAR(draw.GetRect().size.x, c.w / c.scale - 40, 1e-3f);
    ExpectRect(Get<RectTransform>("Start").GetScreenRect(), c.btnX0, c.btnY0, c.btnX1, c.btnY1);
  }
}

TEST_F(UiTest, DotSpawnedUnderTheFingerStaysThereAndReadsBackItsLocalPosition) {
  rt.Prefabs().Add("Dot", R"({ "name": "Dot", "components": [
    { "type": "RectTransform", "sizeDelta": [12, 12] }, { "type": "Image" } ] })");
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    SetScreen(static_cast<int>(1080 * scale), static_cast<int>(1920 * scale));
    Load(kScreenScene);
    engine::Transform& area = Find("DrawArea").GetTransform();
    const Vector3 touch(300 * scale, 200 * scale, 0);  // the draw area's pivot is at (540, 0) × scale
    engine::GameObject& dot = scene->Instantiate(rt.Prefabs().Get("Dot"), touch, engine::Math::Identity, &area);
    const Vector2 expected(-240, 200);  // in canvas units
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_NEAR(glm::distance(dot.GetTransform().GetPosition(), touch), 0, 1e-3f) << frame;
      EXPECT_NEAR(glm::distance(Vector2(dot.GetTransform().GetLocalPosition()), expected), 0, 1e-3f) << frame;
      EXPECT_NEAR(glm::distance(Get<RectTransform>("DrawArea").WorldToLocalPoint(touch), expected), 0, 1e-3f);
      // The anchored position follows the move: offset from the draw area's centre (0, 336).
      EXPECT_NEAR(glm::distance(dot.GetComponent<RectTransform>()->GetAnchoredPosition(), Vector2(-240, -136)), 0,
                  1e-3f);
      Frame();
    }
    EXPECT_NEAR(dot.GetComponent<RectTransform>()->GetRect().size.x, 12, 1e-5f);
    // Anchored values set by code lead again.
    dot.GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(0));
    Ui().Layout();
    EXPECT_NEAR(glm::distance(dot.GetTransform().GetPosition(), Vector3(540, 336, 0) * scale), 0, 1e-3f);
  }
}

TEST_F(UiTest, WorldCanvasMeasuresInWorldUnitsAndKeepsItsPose) {
  // A boss bar: 200 × 25 canvas units at a scale of 0.01, two units above a boss at z 5.
  Load(R"({ "objects": [
    { "name": "BossCanvas", "position": [0, 2, 5], "scale": [0.01, 0.01, 0.01], "components": [
        { "type": "Canvas", "renderMode": "WorldSpace" },
        { "type": "RectTransform", "sizeDelta": [200, 25] } ], "children": [
      { "name": "Front", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Image", "imageType": "Filled", "fillAmount": 0.9 } ] } ] } ] })");
  engine::Transform& canvas = Find("BossCanvas").GetTransform();
  Frame();
  EXPECT_NEAR(glm::distance(canvas.GetPosition(), Vector3(0, 2, 5)), 0, 1e-6f);
  EXPECT_NEAR(canvas.GetLocalScale().x, 0.01f, 1e-7f);
  auto corners = Get<RectTransform>("Front").GetWorldCorners();
  EXPECT_NEAR(glm::distance(corners[0], Vector3(-1, 1.875f, 5)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(corners[2], Vector3(1, 2.125f, 5)), 0, 1e-5f);
  // Facing the other way, the bar turns with its canvas.
  canvas.SetRotation(engine::Math::Euler(0, 180, 0));
  Frame();
  corners = Get<RectTransform>("Front").GetWorldCorners();
  EXPECT_NEAR(glm::distance(corners[0], Vector3(1, 1.875f, 5)), 0, 1e-5f);
  // Drawn, never hit.
  EXPECT_EQ(Ui().Raycast(Vector2(0, 2)), nullptr);
  std::vector<engine::UiDrawItem> items;
  Ui().CollectDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FALSE(items[0].canvas->IsScreenSpace());
}

TEST_F(UiTest, FillAmountStaysWithinZeroAndOne) {
  Load(R"({ "objects": [ { "name": "Bar", "components": [
    { "type": "RectTransform" }, { "type": "Image", "imageType": "Filled", "fillAmount": 1.4 } ] } ] })");
  Image& img = Get<Image>("Bar");
  EXPECT_EQ(img.GetFillAmount(), 1.0f);
  for (auto [in, out] : {std::pair{1.4f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}}) {
    img.SetFillAmount(in);
    EXPECT_EQ(img.GetFillAmount(), out) << in;
  }
  // A bar filling from the right shows its right quarter.
  img.SetFillOrigin(1);
  const auto area = img.GetFilledArea(UiRect{Vector2(-50, -10), Vector2(100, 20)});
  ExpectRect(area.rect, 25, -10, 50, 10);
  ExpectRect(area.uv, 0.75f, 0, 1, 1);
}

}  // namespace
}  // namespace uitest
