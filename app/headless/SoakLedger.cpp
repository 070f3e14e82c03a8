// The soak's checks and figures; nothing here touches the game.
#include "SoakLedger.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// Collects what the soak reports and judges it at the end. AddReset compares live counts with the
// first reset of the same level, and AddRun compares published events with the pair the outcome
// calls for. Both return a text at once when something is off and keep the first such text for
// Failures. Memory is judged only there, from the baseline reset and the last one. Report prints
// the same totals whether or not the soak passed.
std::string Describe(const ResetCounts& c) {
  return std::to_string(c.objects) + " objects, " + std::to_string(c.sequences) + " sequences, " +
         std::to_string(c.bodies) + " bodies";
}

std::string Mib(std::size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

// Relative change as a fraction: 100 to 104 gives 0.04, which Percent prints as +4.00%. A start of
// 0 gives 0 rather than a division by zero.
double Change(std::size_t from, std::size_t to) {
  return from == 0 ? 0.0 : (static_cast<double>(to) - static_cast<double>(from)) / static_cast<double>(from);
}

std::string Percent(double change) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.2f%%", change * 100);
  return text;
}

std::string EventText(const engine::LevelEvent& e) { return e.kind + " " + std::to_string(e.level); }

}  // namespace

SoakLedger::SoakLedger(std::uint64_t runs) : mBaselineRun(BaselineRun(runs)) {}

std::uint64_t SoakLedger::BaselineRun(std::uint64_t runs) {
  // Half the runs, held between 1 and 50: 200 runs give 50, 20 give 10, and a single run gives 1
  // because 1 / 2 rounds down to 0.
  return std::max<std::uint64_t>(1, std::min<std::uint64_t>(50, runs / 2));
}

std::string SoakLedger::AddReset(std::uint64_t afterRun, const ResetSample& s) {
  ++mResets;
  const ResetCounts& c = s.counts;
  // The first sample seeds both ends; otherwise the minimum would have no value to compare with.
  if (!mMin) mMin = mMax = c;
  // Each field is taken on its own, so the three minimums may come from different resets.
  mMin = ResetCounts{std::min(mMin->objects, c.objects), std::min(mMin->sequences, c.sequences),
                     std::min(mMin->bodies, c.bodies)};
  mMax = ResetCounts{std::max(mMax->objects, c.objects), std::max(mMax->sequences, c.sequences),
                     std::max(mMax->bodies, c.bodies)};
  if (afterRun == mBaselineRun) mBaseline = s.memory;
  mLast = s.memory;
  mLastRun = afterRun;

  // try_emplace leaves an existing entry alone, so the first visit of a level stays the yardstick
  // however later counts move.
  auto [it, first] = mFirst.try_emplace(s.level, c);
  if (first) return {};
  const ResetCounts& was = it->second;
  // One count above the first visit is enough to report growth, even if the other two fell.
  if (c.objects <= was.objects && c.sequences <= was.sequences && c.bodies <= was.bodies) return {};
  ++mResetsGrown;
  // Levels are stored from 0 and named from 1 in the text.
  std::string what = "after run " + std::to_string(afterRun) + ", level " + std::to_string(s.level + 1) +
                     (s.fresh ? " (fresh scene)" : "") + ": " + Describe(c) + "; its first reset had " + Describe(was);
  if (mFirstGrowth.empty()) mFirstGrowth = what;
  return what;
}

std::string SoakLedger::AddRun(int shownLevel, SoakOutcome outcome, bool reloaded,
                               const std::vector<engine::LevelEvent>& events) {
  (outcome == SoakOutcome::Won ? mWon : outcome == SoakOutcome::Lost ? mLost : mRestarted)++;
  if (reloaded) ++mReloaded;
  // A restarted run is expected to publish "failed" just like a lost one: losing or restarting
  // level 3 calls for started 3, then failed 3. The vectors are compared whole, so a missing,
  // extra or swapped event is reported too.
  const std::vector<engine::LevelEvent> expected = {{"started", shownLevel},
                                                    {outcome == SoakOutcome::Won ? "completed" : "failed", shownLevel}};
  if (events == expected) return {};
  ++mRunsIncomplete;
  // Runs() already includes this run, since its outcome was counted at the top.
  std::string what = "run " + std::to_string(Runs()) + " (level " + std::to_string(shownLevel) + ") published [";
  for (std::size_t i = 0; i < events.size(); ++i) what += (i ? ", " : "") + EventText(events[i]);
  what += "], not [" + EventText(expected[0]) + ", " + EventText(expected[1]) + "]";
  if (mFirstIncomplete.empty()) mFirstIncomplete = what;
  return what;
}

std::vector<std::string> SoakLedger::Failures() const {
  std::vector<std::string> out;
  // Growth needs a reset later than the baseline one; a shorter soak skips the check. A baseline
  // of 0 is reported as a failure of its own, because no percentage can be taken from it.
  // Otherwise a baseline of 100 MiB allows up to 105 MiB at the end.
  if (mBaseline && mLast && mLastRun > mBaselineRun && mBaseline->heapInUse == 0)
    out.push_back("heap in use reads 0 in this build: the growth check could not run");
  else if (mBaseline && mLast && mLastRun > mBaselineRun &&
           static_cast<double>(mLast->heapInUse) > static_cast<double>(mBaseline->heapInUse) * (1 + kMemorySlack))
    out.push_back("heap in use grew " + Percent(Change(mBaseline->heapInUse, mLast->heapInUse)) + " after run " +
                  std::to_string(mBaselineRun));
  if (mResetsGrown) out.push_back("live counts grew between visits of a level: " + mFirstGrowth);
  if (mRunsIncomplete) out.push_back("level events incomplete: " + mFirstIncomplete);
  return out;
}

std::vector<std::string> SoakLedger::Report(double wallSeconds) const {
  std::vector<std::string> out;
  out.push_back("runs: " + std::to_string(Runs()) + " (" + std::to_string(mWon) + " won, " + std::to_string(mLost) +
                " lost, " + std::to_string(mRestarted) + " restarted; " + std::to_string(mReloaded) +
                " after a level-select reload)");
  // Printed as soon as a baseline exists, even if it is also the last sample, in which case the
  // change is 0. The resident set is shown for information and plays no part in Failures.
  if (mBaseline && mLast) {
    const std::string after = "after run " + std::to_string(mBaselineRun) + ", ";
    out.push_back("heap in use: " + Mib(mBaseline->heapInUse) + " " + after + Mib(mLast->heapInUse) + " at the end (" +
                  Percent(Change(mBaseline->heapInUse, mLast->heapInUse)) + ")");
    out.push_back("resident: " + Mib(mBaseline->resident) + " " + after + Mib(mLast->resident) + " at the end (" +
                  Percent(Change(mBaseline->resident, mLast->resident)) + ")");
  }
  if (mMin && mMax) {
    auto range = [](const char* what, std::size_t lo, std::size_t hi) {
      return std::string(what) + " " + std::to_string(lo) + ".." + std::to_string(hi);
    };
    out.push_back("live at resets (min..max): " + range("objects", mMin->objects, mMax->objects) + ", " +
                  range("sequences", mMin->sequences, mMax->sequences) + ", " +
                  range("bodies", mMin->bodies, mMax->bodies));
  }
  // The number of levels is the size of the first-visit map, so a level visited many times counts
  // once.
  out.push_back("grew between visits of a level: " +
                (mResetsGrown
                     ? "yes, at " + std::to_string(mResetsGrown) + " of " + std::to_string(mResets) + " resets"
                     : "no (" + std::to_string(mResets) + " resets, " + std::to_string(mFirst.size()) + " levels)"));
  out.push_back("level events complete: " +
                (mRunsIncomplete ? "no, " + std::to_string(mRunsIncomplete) + " runs" : std::string("yes")));
  char wall[48];
  std::snprintf(wall, sizeof wall, "wall: %.1f s", wallSeconds);
  out.push_back(wall);
  return out;
}

}  // namespace app
