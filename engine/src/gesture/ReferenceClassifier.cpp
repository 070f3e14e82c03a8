// ReferenceClassifier: greedy cloud matching exactly as the $P recogniser describes it, step by step.
// Deliberately naive; the shipped Classifier must agree with it to the last bit.
#include "engine/gesture/ReferenceClassifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Agreement to the last bit needs every product rounded on its own, here and in the other classifier:
// no fused multiply-add, whatever the target offers.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace engine::gesture {
namespace {

constexpr int N = Template::PointCount;

// Raw arrays rather than containers: the tests run this in unoptimised builds thousands of times.
float CloudDistance(const Point* a, const Point* b, int start) {
  bool matched[N] = {};
  float sum = 0.0f;
  int i = start;
  do {
    int index = -1;
    float minDistance = std::numeric_limits<float>::infinity();
    for (int j = 0; j < N; ++j) {
      if (matched[j]) continue;
      // Products and sums in separate statements, so no compiler fuses them into one rounding.
      const float dx = a[i].X - b[j].X;
      const float dy = a[i].Y - b[j].Y;
      const float xx = dx * dx;
      const float yy = dy * dy;
      const float d = xx + yy;             // squared: the score threshold depends on it
      if (index < 0 || d < minDistance) {  // strictly: the first of equally near points stays
        minDistance = d;
        index = j;
      }
    }
    matched[index] = true;
    const float weight = 1.0f - static_cast<float>((i - start + N) % N) / static_cast<float>(N);
    const float term = weight * minDistance;
    sum += term;
    i = (i + 1) % N;
  } while (i != start);
  return sum;
}

float GreedyCloudMatch(const Point* a, const Point* b) {
  const int step = static_cast<int>(std::floor(std::pow(static_cast<float>(N), 1.0f - 0.5f)));
  float best = std::numeric_limits<float>::infinity();
  for (int start = 0; start < N; start += step) {
    const float d1 = CloudDistance(a, b, start);
    const float d2 = CloudDistance(b, a, start);
    best = std::min(best, std::min(d1, d2));
  }
  return best;
}

}  // namespace

Match FindBestMatchReference(const Template& candidate, std::span<const Template> templates) {
  Match best;
  for (std::size_t t = 0; t < templates.size(); ++t) {
    const float d = GreedyCloudMatch(candidate.GetPoints().data(), templates[t].GetPoints().data());
    if (d < best.Distance) {  // strictly: the earliest of equally near templates stays
      best.Distance = d;
      best.Index = static_cast<int>(t);
    }
  }
  return best;
}

Result ClassifyReference(const Template& candidate, std::span<const Template> templates) {
  if (candidate.IsDegenerate()) return {NoMatchName, 0.0f};
  const Match best = FindBestMatchReference(candidate, templates);
  if (best.Index < 0 || templates[best.Index].GetName().empty()) return {NoMatchName, 0.0f};
  return {templates[best.Index].GetName(), ScoreFromDistance(best.Distance)};
}

}  // namespace engine::gesture
