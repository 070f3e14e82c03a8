// The in-game HUD on the UiCanvas layout: the progress bar's length table, the bar in boss
// and plain mode through the reset cascade, tutorial hints, and element guides that follow
// the rewards.
#include "ScreensFixture.h"
#include "game/ui/Globals.h"
#include "game/ui/MenuGame.h"
#include "game/ui/UIGuildItem.h"
#include "game/ui/UIProgressBar.h"

namespace {

using namespace screenstest;
using game::UIProgressBar;
using eImageType = game::UIProgressBar::eImageType;

// The tests load the whole game scene, drive the HUD through its singletons and read the canvas
// back by path. BarParts turns the bar's active parts into one string of words, and Fill gives the
// amount of the fill image. ResetFor stores a level and then runs the state manager's reset, so
// one loaded scene can serve many saved levels. Load has to come first in each test, because the
// singletons and the canvas exist only once the scene does.
const std::string kBar = "PanelGame/GameView/ProgressBar/";

class HudTest : public ScreensTest {
 protected:
  game::MenuGame& Hud() { return *game::MenuGame::instance; }
  UIProgressBar& Bar() { return *Hud().ProgressBar; }
  // Which of the bar's optional parts show, as a word each: "L5 boss finish p0 p2 …".
  std::string BarParts() {
    std::string out;
    // The order of this table is the order of the words in the expected strings, so moving an
    // entry breaks the comparisons. A path that is missing from the canvas throws in At instead of
    // reading as hidden.
    const std::pair<const char*, const char*> parts[] = {
        {"Length1", "L1"},         {"Length3", "L3"},     {"Length5", "L5"},       {"Length10", "L10"},
        {"EndBigBoss", "bigboss"}, {"EndBoss", "boss"},   {"EndReward", "reward"}, {"Finish", "finish"},
        {"PointStart", "p0"},      {"PointMiddle", "p1"}, {"PointEnd", "p2"}};
    for (const auto& [name, word] : parts)
      if (Shown(kBar + name)) out += std::string(out.empty() ? "" : " ") + word;
    return out;
  }
  float Fill() { return FillAt(kBar + "Fill"); }
  void ResetFor(int saved) {
    SetSavedLevel(saved);
    game::GameStateManager::instance->Reset();
  }
};

TEST_F(HudTest, ProgressBarLengthTable) {
  Load();
  struct Case {
    int length;
    const char* parts;
  };
  // The end icon is set to boss before each case: -1 leaves it as it was.
  const Case cases[] = {
      {1, "L1 reward p0 p2"}, {2, "L3 reward p0 p2"},       {4, "L5 boss p0 p2"},
      {-1, "boss finish p0"}, {10, "L10 bigboss p0 p1 p2"}, {0, "L10 bigboss p0 p1 p2"},
  };
  // The cases share one bar, so each starts from what the last one left. Length 0 gives the same
  // parts as 10 by its own work: the end icon has just been set back to boss, yet bigboss is
  // expected after Initialize.
  for (const Case& c : cases) {
    Bar().SetEndImageType(eImageType::BOSS);
    Bar().Initialize(c.length);
    EXPECT_EQ(BarParts(), c.parts) << "length " << c.length;
  }
  Bar().SetEndImageType(eImageType::FINISH);
  EXPECT_TRUE(Shown(kBar + "Finish"));
  EXPECT_FALSE(Shown(kBar + "EndBoss"));
}

TEST_F(HudTest, BossModeShowsTheSetAndAddsAFifthOfTheLevelWalked) {
  Load();  // bosses at the levels shown as 5, 10, 15, 20
  struct Case {
    int saved;
    const char* start;
    float setProgress;
  };
  // The start is the first level of the current set of five and the fill is the share of the set
  // already passed. Saved 7 lies two levels into the set that starts at the level shown as 6,
  // hence 2/5; saved 10 has just begun the next set, hence 0.
  const Case cases[] = {{2, "1", 2.0f / 5.0f}, {7, "6", 2.0f / 5.0f}, {10, "11", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("saved level " + std::to_string(c.saved));
    ResetFor(c.saved);
    EXPECT_TRUE(Shown("PanelGame/GameView/ProgressBar"));
    EXPECT_EQ(BarParts(), "L5 boss p0 p2");
    EXPECT_EQ(TextAt(kBar + "PointStart/StartText"), c.start);
    EXPECT_FLOAT_EQ(Fill(), c.setProgress);
    Hud().SetOffsetOffProgress(1);
    EXPECT_FLOAT_EQ(Fill(), c.setProgress + 0.2f);
    // Each call replaces the offset of the one before: with a base of 0.4 the fill stays at 0.6
    // here and does not grow further.
    Hud().SetOffsetOffProgress(3);
    EXPECT_FLOAT_EQ(Fill(), c.setProgress + 0.2f) << "above 1 counts as 1";
    Hud().SetOffsetOffProgress(-2);
    EXPECT_FLOAT_EQ(Fill(), c.setProgress) << "below 0 counts as 0";
  }
  Bar().SetProgress(0.5f);
  // Half of the level walked adds half of a fifth: 0.5 + 0.5 * 0.2 = 0.6.
  Hud().SetOffsetOffProgress(0.5f);
  EXPECT_FLOAT_EQ(Fill(), 0.6f) << "SetProgress is the new base";
}

TEST_F(HudTest, PlainModeStartsAtTheLevelAndFollowsTheWalk) {
  Load();
  ResetFor(25);  // past the list: no boss lies ahead in it
  EXPECT_TRUE(Shown("PanelGame/GameView/ProgressBar"));
  EXPECT_EQ(BarParts(), "boss finish p0") << "the end icon is left as the boss mode set it at start";
  EXPECT_EQ(TextAt(kBar + "PointStart/StartText"), "26");
  EXPECT_FLOAT_EQ(Fill(), 0);
  // Without a set the offset is the whole fill, not a fifth of it. The later 0.8 replaces this 0.3
  // in the same way.
  Hud().SetOffsetOffProgress(0.3f);
  EXPECT_FLOAT_EQ(Fill(), 0.3f);
  Hud().SetOffsetOffProgress(0.8f);
  EXPECT_FLOAT_EQ(Fill(), 0.8f);
}

TEST_F(HudTest, TutorialHintsShowOneEntryPerTaughtElement) {
  Load();
  const char* hints[] = {"HintEarth", "HintFire", "HintWater", "HintElectric", "HintAir"};
  // The number is an index into hints. NONE has -1, which matches no index, so all five must be
  // hidden.
  const std::pair<game::eElementType, int> cases[] = {{game::eElementType::EARTH, 0}, {game::eElementType::FIRE, 1},
                                                      {game::eElementType::WATER, 2}, {game::eElementType::ELECTRIC, 3},
                                                      {game::eElementType::AIR, 4},   {game::eElementType::NONE, -1}};
  // There is no reset between the cases, so each call also has to hide the hint of the case
  // before.
  for (const auto& [type, entry] : cases) {
    Hud().SetTutorial(type);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Shown(std::string("PanelGame/GameView/Hints/") + hints[i]), i == entry)
          << "element " << static_cast<int>(type) << ", hint " << hints[i];
  }
  Hud().Reset();
  for (const char* hint : hints) EXPECT_FALSE(Shown(std::string("PanelGame/GameView/Hints/") + hint));
}

TEST_F(HudTest, GuidesForElementsNotOwnedAreHiddenAndComeUnlockedOnceTheRewardIsWon) {
  const std::string g = "PanelGame/GameView/Guides/";
  // This is the order in which the elements are gained, earth first and then the rewards in turn,
  // which is what lets a single count describe who is owned.
  const char* guides[] = {"GuideEarth", "GuideFire", "GuideAir", "GuideWater", "GuideElectric"};
  struct Case {
    // Saved 19 still means four guides, because the level shown as 20 is yet to be won; saved 20
    // gives the fifth.
    int saved;
    int owned;  // guides 0 .. owned - 1 show unlocked, the rest are hidden
  };
  // Rewards end at the levels shown as 2, 5, 10 and 20.
  const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 3}, {10, 4}, {19, 4}, {20, 5}, {45, 5}};
  Load();
  for (const Case& c : cases) {
    ResetFor(c.saved);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(std::string(guides[i]) + " at saved level " + std::to_string(c.saved));
      EXPECT_EQ(Shown(g + guides[i]), i < c.owned);
      // Shown reads the object's own active flag, so the lock can be checked under a hidden guide.
      EXPECT_EQ(Shown(g + guides[i] + "/Lock"), i >= c.owned) << "a hidden guide is locked as well";
    }
  }
  ResetFor(0);
  Hud().EnableAllGuild();
  for (const char* guide : guides) {
    EXPECT_FALSE(Shown(g + guide + "/Lock"));
    // This compares pointers, which works because guide is taken from the same array.
    EXPECT_EQ(Shown(g + guide), guide == guides[0]) << "unlocking leaves the guides' own visibility";
  }
}

TEST_F(HudTest, EachElementShowsTheShapeThatCastsIt) {
  Load();
  using E = game::eElementType;
  // A null name means that no sprite may come back: electric is expected to have none, just like
  // NONE.
  const std::pair<E, const char*> cases[] = {{E::EARTH, "Square"}, {E::AIR, "Circle"},     {E::FIRE, "Triangle"},
                                             {E::WATER, "Z"},      {E::ELECTRIC, nullptr}, {E::NONE, nullptr}};
  for (const auto& [type, sprite] : cases) {
    const engine::Sprite* shape = game::Globals::instance->GetBendShape(type);
    if (sprite)
      EXPECT_TRUE(shape && shape->name == sprite) << static_cast<int>(type);
    else
      EXPECT_EQ(shape, nullptr) << static_cast<int>(type);
  }
}

}  // namespace
