// Speed of the shipped gesture classifier against the plain reference, on recorded human strokes.
// Google Benchmark; heap allocations are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/gesture/Classifier.h"
#include "engine/gesture/ReferenceClassifier.h"
#include "support/HumanStrokes.h"

namespace {
// The one global the counting needs: operator new cannot reach anything else.
std::atomic<long long> gAllocations{0};
}  // namespace

// GCC sees new and free side by side here and takes them for a mismatched pair; they are the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using engine::gesture::Point;
using engine::gesture::Result;
using engine::gesture::Template;

struct BenchSet {
  std::vector<Template> Templates;             // writers s01, s02: every shape once before any repeats
  std::vector<std::vector<Point>> Candidates;  // writers s03..s05, 40 to 80 raw points
};

const BenchSet& Set() {
  static const BenchSet set = [] {
    const auto& strokes = gesturetest::HumanStrokes();
    BenchSet s;
    std::vector<const gesturetest::HumanStroke*> library;
    for (const auto& stroke : strokes) {
      if (stroke.Writer == "s01" || stroke.Writer == "s02")
        library.push_back(&stroke);
      else if (stroke.Points.size() >= 40 && stroke.Points.size() <= 80)
        s.Candidates.push_back(stroke.Points);
    }
    // Round-robin over shapes, so a set of 50 holds about three of each.
    std::map<std::string, int> seen;
    std::vector<std::tuple<int, std::size_t>> order;
    for (std::size_t i = 0; i < library.size(); ++i) order.emplace_back(seen[library[i]->Shape]++, i);
    std::sort(order.begin(), order.end());
    for (const auto& [round, i] : order) s.Templates.emplace_back(library[i]->Points, library[i]->Shape);
    return s;
  }();
  return set;
}

template <typename Classifier, typename Matcher>
void ClassifyStrokes(benchmark::State& state, Classifier classify, Matcher match) {
  const BenchSet& set = Set();
  const std::span<const Template> templates(set.Templates.data(), static_cast<std::size_t>(state.range(0)));
  std::size_t next = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const std::vector<Point>& stroke = set.Candidates[next];
    next = (next + 1) % set.Candidates.size();
    const long long before = gAllocations.load(std::memory_order_relaxed);
    const Template candidate(stroke, {});
    Result result = classify(candidate, templates);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(result);
  }
  // The whole call allocates only when the winning name is too long for the string's own buffer;
  // the matching itself, counted apart, should allocate nothing.
  long long matchAllocations = 0;
  const std::size_t sample = std::min<std::size_t>(set.Candidates.size(), 200);
  for (std::size_t i = 0; i < sample; ++i) {
    const Template candidate(set.Candidates[i], {});
    const long long before = gAllocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(match(candidate, templates));
    matchAllocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["match allocs/call"] = static_cast<double>(matchAllocations) / static_cast<double>(sample);
}

void BM_Reference(benchmark::State& state) {
  ClassifyStrokes(state, engine::gesture::ClassifyReference, engine::gesture::FindBestMatchReference);
}
void BM_Shipped(benchmark::State& state) {
  ClassifyStrokes(state, engine::gesture::Classify, engine::gesture::FindBestMatch);
}

BENCHMARK(BM_Reference)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shipped)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// Prints the usual table, and keeps each benchmark's time (the median when repeated) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Micros;  // "BM_Shipped/50" -> µs per classification

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median) Micros[run.run_name.str()] = run.GetAdjustedRealTime();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("%zu templates, %zu candidate strokes\n", Set().Templates.size(), Set().Candidates.size());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%10s %16s %16s %8s\n", "templates", "reference [us]", "shipped [us]", "ratio");
  for (const char* count : {"10", "50", "200"}) {
    const auto ref = reporter.Micros.find(std::string("BM_Reference/") + count);
    const auto fast = reporter.Micros.find(std::string("BM_Shipped/") + count);
    if (ref == reporter.Micros.end() || fast == reporter.Micros.end()) continue;
    std::printf("%10s %16.2f %16.2f %7.1fx\n", count, ref->second, fast->second, ref->second / fast->second);
  }
  benchmark::Shutdown();
  return 0;
}
