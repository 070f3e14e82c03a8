// Hit testing of the first touch and the press, release and click events it delivers to
// methods bound by name in scene data.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace uitest {
namespace {

using engine::Vector2;
using Names = std::vector<std::string>;

// On the 1080 × 1920 reference screen:
//   DrawArea  [0, 1080] × [0, 672]       press → OnDown_Draw, release → OnUp_Draw
//   Start     [340, 740] × [1700, 1820]  click → OnClick_Start, Activate(2); a Label on it
//   Cover     the whole screen, inactive, last child: on top of everything in its canvas
//   Popup     [440, 640] × [200, 400], on a canvas listed first but sorted above
constexpr const char* kMenuScene = R"({ "objects": [
  { "name": "Menu", "id": "menu", "components": [ { "type": "Menu" } ] },
  { "name": "PopupCanvas", "components": [ { "type": "Canvas", "sortingOrder": 5 } ], "children": [
    { "name": "Popup", "components": [
      { "type": "RectTransform", "anchoredPosition": [0, -660], "sizeDelta": [200, 200] },
      { "type": "Image" } ] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "DrawArea", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.35], "pivot": [0.5, 0],
        "sizeDelta": [0, 0] },
      { "type": "Image", "color": [1, 1, 1, 0] },
      { "type": "PointerEvents",
        "onPointerDown": [ { "target": "menu", "method": "OnDown_Draw" } ],
        "onPointerUp": [ { "target": "menu", "method": "OnUp_Draw" } ] } ] },
    { "name": "Start", "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -100], "sizeDelta": [400, 120] },
      { "type": "Image" },
      { "type": "Button", "onClick": [ { "target": "menu", "method": "OnClick_Start" },
                                       { "target": "menu", "method": "Activate", "argument": 2 } ] } ],
      "children": [
        { "name": "Label", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -20] },
          { "type": "Text", "text": "START" } ] } ] },
    { "name": "Cover", "active": false, "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image" } ] } ] } ] })";

// kOnPopup lies inside the draw area as well as the popup, and kOnStart inside both the button and
// its label, so these two points test which of the overlapping targets wins. kNowhere meets
// nothing until Cover is active.
const Vector2 kOnDraw(300, 200), kOnPopup(540, 300), kOnStart(540, 1760), kNowhere(540, 1000);

// The constructor loads the scene without running a frame, so the tests here call Frame() before
// they touch or raycast.
class RoutingTest : public UiTest {
 public:
  RoutingTest() {
    Load(kMenuScene);
    menu = &Get<Menu>("Menu");
  }
  // Belongs to the loaded scene. After another Load it must be fetched again, as the button test
  // does.
  Menu* menu;
};

// Turns a miss into text, so that a row can expect it like any other name and a failure prints
// something readable.
std::string HitName(engine::GameObject* o) { return o ? o->GetName() : "(nothing)"; }

// Three rules decide the hit: a higher sortingOrder beats list order between canvases, a later
// sibling covers an earlier one, and a child covers its parent.
TEST_F(RoutingTest, RaycastPicksTheTopmostActiveTarget) {
  Frame();
  struct Case {
    const char* state;
    Vector2 at;
    const char* hit;
  };
  // Cover takes the hits of its own canvas but not the popup's, whose canvas sorts at 5. The draw
  // area is hit although its image has zero alpha. With the label's target flag off, the hit falls
  // through to Start behind it.
  const Case cases[] = {
      {"start", kOnDraw, "DrawArea"},   {"start", kOnPopup, "Popup"},     {"start", kOnStart, "Label"},
      {"start", kNowhere, "(nothing)"}, {"cover", kOnDraw, "Cover"},      {"cover", kOnPopup, "Popup"},
      {"cover", kOnStart, "Cover"},     {"label off", kOnStart, "Start"}, {"draw off", kOnDraw, "(nothing)"},
      {"draw off", kOnPopup, "Popup"},
  };
  for (const Case& c : cases) {
    // Each row sets all three switches, so no state carries over from the row before. No frame
    // runs before the raycast, so a Cover that was hidden during the last layout must still be
    // found at its right place.
    Find("Cover").SetActive(std::string(c.state) == "cover");
    Get<engine::Graphic>("Label").SetRaycastTarget(std::string(c.state) != "label off");
    Find("DrawArea").SetActive(std::string(c.state) != "draw off");
    EXPECT_EQ(HitName(Ui().Raycast(c.at)), c.hit) << c.state << " at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(RoutingTest, PressAndReleaseReachBoundMethodsInTheInputPhase) {
  Frame();
  Touch(kOnDraw);
  ASSERT_EQ(menu->Names(), Names{"OnDown_Draw"});
  // The recorded frame equals the current count, so the press is delivered in the frame that saw
  // it, not held over to the next.
  EXPECT_EQ(menu->calls[0].frame, rt.GetClock().FrameCount());
  EXPECT_TRUE(menu->calls[0].beforeUpdate);
  Touch(kOnDraw + Vector2(40, 0));
  EXPECT_EQ(menu->calls.size(), 1u);  // holding and moving sends nothing
  // The release goes to the pressed rect even over the start button, which does not click.
  Lift(kOnStart);
  // A click needs the press to have begun on the button, so OnClick_Start is missing from the list
  // although the finger was lifted there.
  ASSERT_EQ(menu->Names(), (Names{"OnDown_Draw", "OnUp_Draw"}));
  EXPECT_EQ(menu->calls[1].frame, rt.GetClock().FrameCount());
  EXPECT_TRUE(menu->calls[1].beforeUpdate);
}

// Each row gives where the finger goes down and up, and the calls the menu should then have
// recorded.
TEST_F(RoutingTest, ButtonClicksOnlyWhenReleasedOverIt) {
  struct Case {
    const char* what;
    Vector2 press, release;
    bool sameFrame, interactable;
    Names calls;
  };
  // Both bindings run, in the order the scene lists them; the number is the argument from the
  // scene data.
  const Names click{"OnClick_Start", "Activate 2"};
  // The press at kOnStart lands on the label, so it has to reach the Button on the label's parent.
  // In the slide from the draw area, that area gets both its events and the button none. A button
  // that is not interactable swallows the tap without any call.
  const Case cases[] = {
      {"press and release on it", kOnStart, kOnStart + Vector2(150, 0), false, true, click},
      {"tap inside one frame", kOnStart, kOnStart, true, true, click},
      {"slide off before release", kOnStart, kNowhere, false, true, {}},
      {"slide on from the draw area", kOnDraw, kOnStart, false, true, {"OnDown_Draw", "OnUp_Draw"}},
      {"not interactable", kOnStart, kOnStart, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene gives an empty call list and a button that is not pressed, so rows cannot
    // affect each other.
    Load(kMenuScene);
    menu = &Get<Menu>("Menu");
    auto& button = Get<engine::Button>("Start");
    button.SetInteractable(c.interactable);
    // Counts a listener added from code, which must fire once alongside the methods bound in the
    // scene.
    int heard = 0;
    button.onClick.AddListener([&] { ++heard; });
    Frame();
    if (c.sameFrame) {
      // The press is fed without running a frame, so down and up arrive together. Looking just at
      // the final state, which is up, would lose the tap.
      rt.GetInput().FeedPointer(true, c.press);
      Lift(c.release);
    } else {
      Touch(c.press);
      // False for the press on the draw area and for the button that is not interactable, true for
      // the other rows that get here.
      EXPECT_EQ(button.IsPressed(), c.interactable && c.press == kOnStart);
      Lift(c.release);
    }
    EXPECT_EQ(menu->Names(), c.calls);
    EXPECT_EQ(heard, c.calls == click ? 1 : 0);
    // Holds for each row, including the one where the finger slid off: lifting ends the pressed
    // state whether or not a click came of it.
    EXPECT_FALSE(button.IsPressed());
  }
}

// The first half touches an area that is already off; the second switches it off between press and
// release.
TEST_F(RoutingTest, InactiveDrawAreaHearsNothingAndDeactivationDropsTheRelease) {
  Frame();
  Find("DrawArea").SetActive(false);
  Touch(kOnDraw);
  Lift(kOnDraw);
  EXPECT_TRUE(menu->calls.empty());

  Find("DrawArea").SetActive(true);
  Touch(kOnDraw);
  Find("DrawArea").SetActive(false);  // a cast switches it off mid-stroke
  // This frame runs with the area off, which ends the press. The area is active again before the
  // lift, so a missing OnUp_Draw shows that the press was dropped, not merely unheard.
  Frame();
  Find("DrawArea").SetActive(true);
  Lift(kOnDraw);
  EXPECT_EQ(menu->Names(), Names{"OnDown_Draw"});
  EXPECT_EQ(Ui().GetPressed(), nullptr);
}

// A bad binding has to stop the load with a LoadError, not wait for the first click. Uses the
// plain UiTest fixture because each case builds a scene of its own.
TEST_F(UiTest, BindingToAMethodThatIsNotThereFailsTheLoadNamingTheField) {
  struct Case {
    const char* binding;
    const char* message;
    // Default for rows whose fault is reported on the target field, which includes a method the
    // target lacks.
    const char* at = "(Button).onClick[0].target";
  };
  // An argument changes which method is looked for: OnClick_Start exists, but not in a form taking
  // an int. A binding without a method is treated as naming "". The misspelt field is refused, not
  // ignored, and a binding that is not an object is reported at its list entry.
  const Case cases[] = {
      {R"({ "target": "menu", "method": "OnClick_Nope" })", R"(has no method "OnClick_Nope")"},
      {R"({ "target": "menu", "method": "OnClick_Start", "argument": 1 })",
       R"(has no method "OnClick_Start" taking an int)"},
      {R"({ "target": "nobody", "method": "OnClick_Start" })", R"(no object with id "nobody")"},
      {R"({ "target": "menu" })", R"(has no method "")"},
      {R"({ "target": 7, "method": "OnClick_Start" })", "expected the id of an object in this file, found an integer"},
      {R"({ "target": "menu", "method": ["OnClick_Start"] })", "expected a text, found a list",
       "(Button).onClick[0].method"},
      {R"({ "target": "menu", "method": "Activate", "argument": "two" })", "expected an integer, found a text",
       "(Button).onClick[0].argument"},
      {R"({ "target": "menu", "method": "OnClick_Start", "traget": "menu" })", "no such field",
       "(Button).onClick[0].traget"},
      {R"("OnClick_Start")", "expected an object, found a text", "(Button).onClick[0]"},
  };
  for (const Case& c : cases) {
    const std::string scene = std::string(R"({ "objects": [
      { "name": "Menu", "id": "menu", "components": [ { "type": "Menu" } ] },
      { "name": "Start", "components": [ { "type": "RectTransform" }, { "type": "Button", "onClick": [ )") +
                              c.binding + "] } ] } ] }";
    try {
      rt.LoadSceneFromText(scene, "menu");
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // would fail the test through GoogleTest.
      ADD_FAILURE() << "loaded " << c.binding;
    } catch (const engine::LoadError& e) {
      const std::string what = e.what();
      // The message must hold the file, made from the name passed to the load, then the path of
      // the field and the reason. Searching for parts leaves the wording between them free.
      EXPECT_NE(what.find("menu.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.at), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  // Without a target there is nothing to check at load: the button says so when it wakes.
  rt.LoadSceneFromText(R"({ "objects": [
      { "name": "Start", "components": [ { "type": "RectTransform" },
        { "type": "Button", "onClick": [ { "method": "OnClick_Start" } ] } ] } ] })",
                       "menu");
  // This load succeeds, and the log must name the component, the object and the index of the
  // binding, exactly once.
  EXPECT_EQ(rt.GetLog().Count("Button on 'Start': onClick[0]: no target object"), 1u);
}

}  // namespace
}  // namespace uitest
