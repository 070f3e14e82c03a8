// The soak's verdicts on made-up figures: growth between visits of a level, the heap against
// its baseline, a run's level events, and the --soak options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"
#include "headless/SoakLedger.h"

namespace {

using app::ResetSample;
using app::SoakLedger;
using app::SoakOutcome;
using Events = std::vector<engine::LevelEvent>;

// The defaults describe a quiet reset, so a case spells out only the figures it tests. The heap
// default is not zero because a zero reading counts as a failure of its own.
ResetSample At(int level, std::size_t objects, std::size_t sequences = 0, std::size_t bodies = 5,
               std::size_t heap = 1000000) {
  ResetSample s;
  s.level = level;
  s.counts = {objects, sequences, bodies};
  s.memory.heapInUse = heap;
  return s;
}

// The first reset of a level sets the ceiling for that level alone: level 1 may hold 120 objects
// although level 0 began with 100, and a later drop to 99 is fine.
TEST(SoakLedger, CountsMayDifferBetweenLevelsButNeverRiseAboveALevelsFirstReset) {
  SoakLedger ledger(100);
  EXPECT_EQ(ledger.AddReset(0, At(0, 100)), "");
  EXPECT_EQ(ledger.AddReset(1, At(1, 120, 0, 9)), "") << "another level, other counts";
  EXPECT_EQ(ledger.AddReset(2, At(0, 99)), "");
  EXPECT_TRUE(ledger.Passed());
  // Each row puts one count a single step above its level's first reset: objects 100 to 101,
  // sequences 0 to 1, bodies 9 to 10.
  const struct {
    ResetSample sample;
    const char* says;
  } grown[] = {{At(0, 101), "101 objects"}, {At(1, 120, 1, 9), "1 sequences"}, {At(1, 120, 0, 10), "10 bodies"}};
  for (const auto& g : grown) {
    // A failure stays in the ledger, so each row works on a copy that still passes.
    SoakLedger copy = ledger;
    const std::string what = copy.AddReset(3, g.sample);
    EXPECT_NE(what.find(g.says), std::string::npos) << what;
    EXPECT_NE(what.find("after run 3"), std::string::npos) << what;
    EXPECT_FALSE(copy.Passed());
  }
}

TEST(SoakLedger, TheHeapAtTheEndMayBeAtMostFivePercentAboveItsBaseline) {
  EXPECT_EQ(SoakLedger::BaselineRun(1000), 50u);
  EXPECT_EQ(SoakLedger::BaselineRun(60), 30u);
  EXPECT_EQ(SoakLedger::BaselineRun(1), 1u);
  // The baseline of 1000000 allows 1050000; one byte more fails, and a shrinking heap passes.
  for (const auto& [end, passes] : {std::pair{1050000u, true}, std::pair{1050001u, false}, std::pair{900000u, true}}) {
    SoakLedger ledger(200);
    // Measured from this 800000 the limit would be 840000, and the two passing rows would fail.
    // The three resets use different levels, so the per-level count rule stays out of the way.
    ledger.AddReset(0, At(0, 100, 0, 5, 800000));  // start-up is no baseline
    ledger.AddReset(50, At(1, 100, 0, 5, 1000000));
    ledger.AddReset(200, At(2, 100, 0, 5, end));
    EXPECT_EQ(ledger.Passed(), passes) << end;
  }
}

TEST(SoakLedger, AHeapThatReadsZeroIsNoPassButSaysTheCheckCouldNotRun) {
  SoakLedger ledger(200);
  ledger.AddReset(50, At(1, 100, 0, 5, 0));
  ledger.AddReset(200, At(2, 100, 0, 5, 0));
  EXPECT_FALSE(ledger.Passed()) << "0 against 0 proves nothing";
  ASSERT_EQ(ledger.Failures().size(), 1u);
  EXPECT_EQ(ledger.Failures()[0], "heap in use reads 0 in this build: the growth check could not run");
}

TEST(SoakLedger, EveryRunPublishesItsStartThenItsEndForTheLevelItShowed) {
  // The rejected rows are, in order: a loss that ends as completed, a missing end, swapped events,
  // the wrong level, and an extra start after the end.
  const struct {
    SoakOutcome outcome;
    Events events;
    bool complete;
  } rows[] = {
      {SoakOutcome::Won, {{"started", 4}, {"completed", 4}}, true},
      {SoakOutcome::Restarted, {{"started", 4}, {"failed", 4}}, true},
      {SoakOutcome::Lost, {{"started", 4}, {"completed", 4}}, false},
      {SoakOutcome::Won, {{"started", 4}}, false},
      {SoakOutcome::Won, {{"completed", 4}, {"started", 4}}, false},
      {SoakOutcome::Won, {{"started", 3}, {"completed", 3}}, false},
      {SoakOutcome::Won, {{"started", 4}, {"completed", 4}, {"started", 5}}, false},
  };
  for (const auto& row : rows) {
    SoakLedger ledger(10);
    const std::string wrong = ledger.AddRun(4, row.outcome, false, row.events);
    EXPECT_EQ(wrong.empty(), row.complete) << wrong;
    EXPECT_EQ(ledger.Passed(), row.complete);
  }
}

TEST(SoakOptions, ASoakIsAThousandHeadlessRunsUnlessToldAndTakesNoLoseOrWindow) {
  std::string error;
  auto soak = app::ParseOptions({"--soak"}, error);
  ASSERT_TRUE(soak) << error;
  EXPECT_TRUE(soak->soak && soak->autoplay);
  EXPECT_EQ(soak->runs, 1000u);
  // The count stands before --soak here, so the soak's default of 1000 must not overwrite one
  // already given.
  auto shorter = app::ParseOptions({"--runs", "60", "--soak"}, error);
  ASSERT_TRUE(shorter) << error;
  EXPECT_EQ(shorter->runs, 60u);
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--soak", "--lose"}, {"--soak", "--frames", "10"}, {"--soak", "--screenshot", "a.png"}}) {
    EXPECT_FALSE(app::ParseOptions(bad, error)) << bad[1];
    EXPECT_NE(error.find("--soak"), std::string::npos) << error;
  }
}

}  // namespace
