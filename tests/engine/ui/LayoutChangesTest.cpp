// The layout between frames places only what changed: every kind of change made after a first
// layout is placed by the next frame exactly where a layout of everything would put it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "UiFixture.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace uitest {
namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

// A panel stretched over the top half with a bar stretched inside it and a label stretched inside
// the bar (so a change to the panel reaches two levels down), a fixed side box, a plain Transform
// with a rect anchored to its point, a hidden popup with a child, and a draw area for dots.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Panel", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [-100, -100] } ],
      "children": [
        { "name": "Bar", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.2], "pivot": [0, 0],
            "sizeDelta": [-20, 0], "anchoredPosition": [10, 10] } ],
          "children": [
            { "name": "Label", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10] } ] } ] } ] },
    { "name": "Side", "components": [
      { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "anchoredPosition": [-30, 30], "sizeDelta": [200, 300] } ] },
    { "name": "Point", "position": [100, 100, 0], "children": [
      { "name": "OnPoint", "components": [ { "type": "RectTransform", "sizeDelta": [50, 50] } ] } ] },
    { "name": "Popup", "active": false, "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [600, 400] } ],
      "children": [
        { "name": "PopupText", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40] } ] } ] },
    { "name": "DrawArea", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.35], "sizeDelta": [0, 0] } ] } ] } ] })";

// The rects that Snapshot compares; a rect added to the scene is not checked until it is named
// here. Point is absent because it has no RectTransform, and its movement shows through OnPoint.
const char* const kRects[] = {"Panel", "Bar", "Label", "Side", "OnPoint", "Popup", "PopupText", "DrawArea"};

// Both values are needed because they can change separately. Moving the draw area's pivot to its
// bottom edge leaves its rect at y 0 to 672 but takes its position from y 336 to 0.
struct Placed {
  UiRect screen;
  Vector3 position;
};

class LayoutChangesTest : public UiTest {
 public:
  LayoutChangesTest() {
    rt.Prefabs().Add("Dot",
                     R"({ "name": "Dot", "components": [ { "type": "RectTransform", "sizeDelta": [14, 14] } ] })");
    Load(kScene);
    // Gives the scene its first layout, so that whatever a test does next counts as a change to a
    // placed scene.
    Frame();
  }
  RectTransform& Rect(const char* name) { return Get<RectTransform>(name); }
  // Hidden objects are left out, so the number of entries also tells what is showing: six in the
  // scene as loaded, eight once the popup and its text are active.
  std::map<std::string, Placed> Snapshot() {
    std::map<std::string, Placed> out;
    for (const char* name : kRects)
      if (Find(name).IsActiveInHierarchy())
        out[name] = {Rect(name).GetScreenRect(), Find(name).GetTransform().GetPosition()};
    return out;
  }
};

// The count is asserted first because at() throws on a name that is missing. The tolerance of a
// thousandth of a pixel absorbs float rounding between the two ways of placing.
void ExpectSame(const std::map<std::string, Placed>& got, const std::map<std::string, Placed>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [name, w] : want) {
    const Placed& g = got.at(name);
    EXPECT_NEAR(glm::distance(g.screen.min, w.screen.min), 0, 1e-3f) << name;
    EXPECT_NEAR(glm::distance(g.screen.size, w.screen.size), 0, 1e-3f) << name;
    EXPECT_NEAR(glm::distance(g.position, w.position), 0, 1e-3f) << name;
  }
}

// Each case takes three snapshots: before the change, after the next frame, and after
// Ui().Layout() has placed the whole scene. The second must equal the third, and must differ from
// the first.
TEST_F(LayoutChangesTest, EveryChangeIsPlacedByTheNextFrameAsAWholeLayoutWouldPlaceIt) {
  struct Case {
    const char* change;
    std::function<void(LayoutChangesTest&)> make;
  };
  const Case cases[] = {
      {"panel resized: bar and label follow",
       [](auto& t) {
         // At scale 1 the panel's width goes from 1080 - 100 = 980 to 780. The bar follows from
         // 960 to 760 and the label from 950 to 750, although neither was touched itself.
         t.Rect("Panel").SetSizeDelta({-300, -500});
       }},
      {"panel re-anchored",
       [](auto& t) {
         t.Rect("Panel").SetAnchorMin({0.2f, 0.1f});
       }},
      {"panel's pivot",
       [](auto& t) {
         t.Rect("Panel").SetPivot({0, 1});
       }},
      {"bar's top anchor",
       [](auto& t) {
         t.Rect("Bar").SetAnchorMax({1, 0.8f});
       }},
      {"bar's anchored position",
       [](auto& t) {
         t.Rect("Bar").SetAnchoredPosition({-50, 40});
       }},
      {"side box moved by code",
       [](auto& t) {
         // The box starts with its pivot at (1050, 30), from its corner anchor and offset. A
         // position set on the Transform has to hold through the full layout as well, or the
         // snapshots would disagree.
         t.Find("Side").GetTransform().SetPosition({500, 900, 0});
       }},
      {"side box moved in its own frame",
       [](auto& t) {
         t.Find("Side").GetTransform().SetLocalPosition({0, 0, 0});
       }},
      {"plain point moved: its rect keeps its offset",
       [](auto& t) {
         // The moved object is a plain Transform, so the layout has to notice changes on parents
         // that are not rects.
         t.Find("Point").GetTransform().SetLocalPosition({300, 400, 0});
       }},
      {"label moved to the side box, local pose kept",
       [](auto& t) { t.Find("Label").GetTransform().SetParent(&t.Find("Side").GetTransform(), false); }},
      {"label moved to the side box, world pose kept",
       [](auto& t) { t.Find("Label").GetTransform().SetParent(&t.Find("Side").GetTransform(), true); }},
      {"popup resized while hidden, then shown",
       [](auto& t) {
         t.Rect("Popup").SetSizeDelta({800, 200});
         // A frame passes while the popup is hidden. The pending resize must survive it and take
         // effect once the popup is shown.
         t.Frame();
         t.Find("Popup").SetActive(true);
       }},
      {"panel resized while its bar is hidden, then the bar shown",
       [](auto& t) {
         t.Find("Bar").SetActive(false);
         t.Frame();
         t.Rect("Panel").SetSizeDelta({0, 0});
         // This frame places the panel while the bar is inactive. The bar itself has not changed
         // since, so becoming active must be enough to get it and its label placed again.
         t.Frame();
         t.Find("Bar").SetActive(true);
       }},
      {"canvas matched on height",
       [](auto& t) {
         t.SetScreen(1080, 2400);
         t.Frame();
         // The frame before this has already taken in the new screen size, so the match is a
         // change of its own: the scale becomes 2400 / 1920 = 1.25. The template keyword is needed
         // because t has a deduced type in a generic lambda.
         t.template Get<engine::Canvas>("Canvas").SetMatchWidthOrHeight(1);
       }},
      {"screen resized", [](auto& t) { t.SetScreen(540, 1200); }},
      {"side box resized while its canvas is off, then the canvas on",
       [](auto& t) {
         t.template Get<engine::Canvas>("Canvas").SetEnabled(false);
         t.Frame();
         t.Rect("Side").SetSizeDelta({10, 10});
         // Switching off the Canvas component leaves its objects active, so this differs from the
         // hidden popup: the resize must wait for the canvas, not for the object.
         t.Frame();
         t.template Get<engine::Canvas>("Canvas").SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Some cases leave another screen size behind, so both the size and the scene are put back
    // before each one.
    SetScreen(1080, 1920);
    Load(kScene);
    Frame();
    const auto before = Snapshot();
    c.make(*this);
    Frame();
    // Has to be taken before the full layout below, which would overwrite what the frame produced.
    const auto incremental = Snapshot();
    Ui().Layout();
    ExpectSame(incremental, Snapshot());
    // Each change moved something: the case tests what it says.
    bool moved = incremental.size() != before.size();
    // The count check keeps at() from throwing for a rect the change has hidden. A popup that
    // appears is caught by the size comparison instead.
    for (const auto& [name, p] : before)
      if (incremental.count(name) &&
          (incremental.at(name).screen != p.screen || incremental.at(name).position != p.position))
        moved = true;
    EXPECT_TRUE(moved);
  }
}

// Dots are added one per frame, so the early ones sit through many layouts caused by later ones
// and must not drift.
TEST_F(LayoutChangesTest, DotsLeftAloneKeepTheirPlaceWhileTheDrawAreaChanges) {
  engine::Transform& area = Find("DrawArea").GetTransform();
  std::vector<engine::GameObject*> dots;
  for (int i = 0; i < 50; ++i) {
    dots.push_back(
        &scene->Instantiate(rt.Prefabs().Get("Dot"), Vector3(100 + 10 * i, 300, 0), engine::Math::Identity, &area));
    Frame();
  }
  for (int i = 0; i < 50; ++i)
    EXPECT_NEAR(glm::distance(dots[i]->GetTransform().GetPosition(), Vector3(100 + 10 * i, 300, 0)), 0, 1e-3f) << i;
  // Placed once and left: nothing waits to be placed again.
  for (auto* d : dots) EXPECT_FALSE(d->GetComponent<RectTransform>()->NeedsLayout());
  // The draw area's pivot dropped to its bottom edge: each dot keeps its offset from the area's
  // centre, so it stays on screen where it was drawn.
  Rect("DrawArea").SetPivot({0.5f, 0});
  // A dot's height relative to the area's pivot goes from 300 - 336 = -36 to 300, while its offset
  // from the centre stays -36. Its local position must therefore be rewritten for it to stay at y
  // 300 on screen.
  Frame();
  for (int i = 0; i < 50; ++i)
    EXPECT_NEAR(glm::distance(dots[i]->GetTransform().GetPosition(), Vector3(100 + 10 * i, 300, 0)), 0, 1e-3f) << i;
  EXPECT_NEAR(area.GetPosition().y, 0, 1e-3f);
  // Snapshot covers the named rects, not the dots, which were checked one by one above.
  const auto incremental = Snapshot();
  Ui().Layout();
  ExpectSame(incremental, Snapshot());
}

}  // namespace
}  // namespace uitest
