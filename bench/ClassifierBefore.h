// The classifier as it stood before its passes ran side by side: a pass at a time, each row's
// nearest point looked up first. Kept callable so bench_gestures measures both in one run; it gives
// the same answers, bit for bit.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/gesture/Classifier.h"

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#endif

namespace classifier_before {
using engine::gesture::CloudGrid;
using engine::gesture::Match;
using engine::gesture::Template;
namespace {

// std::bit_cast, which the browser build's library lacks.
std::uint32_t BitsOf(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
float FloatOf(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

constexpr int N = Template::PointCount;
constexpr int Step = 5;  // floor(32^(1 - 0.5)): start indices 0, 5, ..., 30
constexpr int StartCount = (N + Step - 1) / Step;
constexpr int PassCount = 2 * StartCount;  // every start, candidate-to-template then template-to-candidate
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Safety = 1.0f - 1.0f / 4096.0f;
constexpr std::size_t BlockSize = 64;  // templates ordered together; bounds the stack, not the set

constexpr std::array<float, N> Weights = [] {
  std::array<float, N> w{};
  for (int k = 0; k < N; ++k) w[k] = 1.0f - static_cast<float>(k) / static_cast<float>(N);
  return w;
}();

using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
constexpr int LaneCount = 4;
constexpr int ChunkCount = N / LaneCount;

Floats Load(const float* p) {
  Floats v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store(float* p, Floats v) { std::memcpy(p, &v, sizeof v); }
Floats Splat(float x) { return Floats{x, x, x, x}; }
Floats Min(Floats a, Floats b) { return a < b ? a : b; }
float MinLane(Floats v) { return std::min(std::min(v[0], v[1]), std::min(v[2], v[3])); }
float SumLanes(Floats v) { return (v[0] + v[1]) + (v[2] + v[3]); }

struct Cloud {
  alignas(16) float X[N];
  alignas(16) float Y[N];
};

Cloud ToCloud(const Template& t) {
  Cloud c;
  for (int i = 0; i < N; ++i) {
    c.X[i] = t.GetPoints()[i].X;
    c.Y[i] = t.GetPoints()[i].Y;
  }
  return c;
}

// Each point's squared distance to its nearest neighbour in the other cloud, stored twice over so a
// rotation by any start is one contiguous run.
struct Nearest {
  alignas(16) float AB[2 * N];  // a_i to the closest b
  alignas(16) float BA[2 * N];  // b_j to the closest a
};

// Squared distances from one cloud's points (rows) to the other's, with each row's nearest point.
struct Rows {
  alignas(16) float Distance[N * N];
  int NearestIndex[N];      // filled on a row's first visit: many rows are never visited
  std::uint32_t Known = 0;  // a bit per row whose NearestIndex is filled
};

const Ints LaneBits[ChunkCount] = {
    {1 << 0, 1 << 1, 1 << 2, 1 << 3},     {1 << 4, 1 << 5, 1 << 6, 1 << 7},
    {1 << 8, 1 << 9, 1 << 10, 1 << 11},   {1 << 12, 1 << 13, 1 << 14, 1 << 15},
    {1 << 16, 1 << 17, 1 << 18, 1 << 19}, {1 << 20, 1 << 21, 1 << 22, 1 << 23},
    {1 << 24, 1 << 25, 1 << 26, 1 << 27}, {1 << 28, 1 << 29, 1 << 30, static_cast<std::int32_t>(1u << 31)},
};

float Smallest(const Floats (&row)[ChunkCount]) {
  return MinLane(Min(Min(Min(row[0], row[1]), Min(row[2], row[3])), Min(Min(row[4], row[5]), Min(row[6], row[7]))));
}

// A bit per index whose value equals `value`.
std::uint32_t EqualMask(const Floats (&row)[ChunkCount], float value) {
  const Floats wanted = Splat(value);
#if defined(__SSE2__)
  // Narrow the 32 lane masks to bytes and read their sign bits: a third of the generic work.
  __m128i equal[ChunkCount];
  for (int c = 0; c < ChunkCount; ++c) equal[c] = _mm_castps_si128(_mm_cmpeq_ps(row[c], wanted));
  const __m128i low = _mm_packs_epi16(_mm_packs_epi32(equal[0], equal[1]), _mm_packs_epi32(equal[2], equal[3]));
  const __m128i high = _mm_packs_epi16(_mm_packs_epi32(equal[4], equal[5]), _mm_packs_epi32(equal[6], equal[7]));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(low)) |
         (static_cast<std::uint32_t>(_mm_movemask_epi8(high)) << 16);
#else
  Ints hits = {};
  for (int c = 0; c < ChunkCount; ++c) hits |= (row[c] == wanted) & LaneBits[c];
  return static_cast<std::uint32_t>(hits[0] | hits[1] | hits[2] | hits[3]);
#endif
}

// The first index holding `value`: the reference keeps the first of equal distances.
int FirstIndexOf(const Floats (&row)[ChunkCount], float value) { return std::countr_zero(EqualMask(row, value)); }

// Squared distances |from_i - to_j|^2, written exactly as the reference writes them (products and sums
// in separate statements, so no compiler fuses them differently in one place), and each point's
// nearest neighbour in the other cloud. `rows` may be null when only the nearest distances are wanted.
template <bool WithRows>
void MeasurePair(const Cloud& from, const Cloud& to, Rows* rows, float* nearestFrom, float* nearestTo) {
  Floats nearTo[ChunkCount];
  for (Floats& v : nearTo) v = Splat(Infinity);
  for (int i = 0; i < N; ++i) {
    const Floats fx = Splat(from.X[i]);
    const Floats fy = Splat(from.Y[i]);
    Floats d[ChunkCount];
    for (int c = 0; c < ChunkCount; ++c) {
      const Floats dx = fx - Load(to.X + c * LaneCount);
      const Floats dy = fy - Load(to.Y + c * LaneCount);
      const Floats xx = dx * dx;
      const Floats yy = dy * dy;
      d[c] = xx + yy;
      nearTo[c] = Min(nearTo[c], d[c]);
    }
    const float nearest = Smallest(d);
    if (nearestFrom) nearestFrom[i] = nearestFrom[i + N] = nearest;
    if constexpr (WithRows) {
      for (int c = 0; c < ChunkCount; ++c) Store(rows->Distance + i * N + c * LaneCount, d[c]);
    }
  }
  if (nearestTo) {
    for (int c = 0; c < ChunkCount; ++c) {
      Store(nearestTo + c * LaneCount, nearTo[c]);
      Store(nearestTo + N + c * LaneCount, nearTo[c]);
    }
  }
}

// Lower bound of every pass: nearest-neighbour distances under the pass's weights. Passes 0..6 run
// candidate to template from starts 0, 5, ..., 30; passes 7..13 the other way round.
void PassBounds(const Nearest& nearest, float* bounds) {
  for (int s = 0; s < StartCount; ++s) {
    Floats ab = Splat(0.0f), ba = Splat(0.0f);
    for (int c = 0; c < ChunkCount; ++c) {
      const Floats w = Load(Weights.data() + c * LaneCount);
      ab += w * Load(nearest.AB + s * Step + c * LaneCount);
      ba += w * Load(nearest.BA + s * Step + c * LaneCount);
    }
    bounds[s] = SumLanes(ab);
    bounds[StartCount + s] = SumLanes(ba);
  }
}

// The first index of the smallest distance in `row` outside `taken` (a bit per index).
int FirstSmallest(const float* row, std::uint32_t taken) {
  const Ints takenLanes = Ints{} + static_cast<std::int32_t>(taken);
  Floats open[ChunkCount];
  for (int c = 0; c < ChunkCount; ++c) {
    open[c] = (takenLanes & LaneBits[c]) != 0 ? Splat(Infinity) : Load(row + c * LaneCount);
  }
  return FirstIndexOf(open, Smallest(open));
}

// One greedy pass; +inf once it provably cannot come in under `limit`. `nearest` holds each row's
// smallest distance, twice over, and `bound` their weighted sum for this start.
float CloudDistance(Rows& rows, const float* nearest, int start, float bound, float limit) {
  std::uint32_t taken = 0;
  float sum = 0.0f;
  float boundSoFar = 0.0f;  // the part of `bound` for the steps already taken
  for (int k = 0; k < N; ++k) {
    const int i = (start + k) % N;
    if (!(rows.Known & (std::uint32_t{1} << i))) {
      Floats row[ChunkCount];
      for (int c = 0; c < ChunkCount; ++c) row[c] = Load(rows.Distance + i * N + c * LaneCount);
      rows.NearestIndex[i] = FirstIndexOf(row, nearest[i]);
      rows.Known |= std::uint32_t{1} << i;
    }
    int j = rows.NearestIndex[i];
    float d = nearest[i];
    boundSoFar += Weights[k] * d;
    if (taken & (std::uint32_t{1} << j)) {  // the nearest point went to an earlier row
      j = FirstSmallest(rows.Distance + i * N, taken);
      d = rows.Distance[i * N + j];
    }
    taken |= std::uint32_t{1} << j;
    const float term = Weights[k] * d;
    sum += term;
    if ((sum + (bound - boundSoFar)) * Safety >= limit) return Infinity;
  }
  return sum;
}

// The full greedy cloud match of one template, or +inf when it provably cannot come in under `limit`.
float TemplateDistance(const Cloud& a, const Cloud& b, float limit) {
  Rows ab, ba;
  Nearest nearest;
  MeasurePair<true>(a, b, &ab, nearest.AB, nearest.BA);
  float bounds[PassCount];
  PassBounds(nearest, bounds);

  bool backwardMeasured = false;
  float best = Infinity;
  for (int round = 0; round < PassCount; ++round) {
    // Most promising pass first; usually only one or two are worth running.
    int p = 0;
    for (int q = 1; q < PassCount; ++q) p = bounds[q] < bounds[p] ? q : p;
    const float passLimit = std::min(limit, best);
    if (bounds[p] * Safety >= passLimit) break;  // the smallest bound left: no other pass can do better
    const float bound = bounds[p];
    bounds[p] = Infinity;
    const int start = (p % StartCount) * Step;
    float d = Infinity;
    if (p < StartCount) {
      d = CloudDistance(ab, nearest.AB, start, bound, passLimit);
    } else {
      if (!backwardMeasured) MeasurePair<true>(b, a, &ba, nullptr, nullptr);
      backwardMeasured = true;
      d = CloudDistance(ba, nearest.BA, start, bound, passLimit);
    }
    best = std::min(best, d);
  }
  return best;
}

// Squared lower bounds of each point's nearest-neighbour distance, from the two clouds' grids alone.
void CoarseNearest(const CloudGrid& from, const CloudGrid& to, float* nearest) {
  alignas(16) float clearance[N];
  for (int i = 0; i < N; ++i) clearance[i] = to.Clearance[from.Cell[i]];
  for (int c = 0; c < ChunkCount; ++c) {
    Floats r = Load(clearance + c * LaneCount) - Load(from.Reach.data() + c * LaneCount);
    r = r > 0.0f ? r : Splat(0.0f);
    Store(nearest + c * LaneCount, r * r);
    Store(nearest + N + c * LaneCount, r * r);
  }
}

// The smallest lower bound over all passes without measuring a single distance: O(32).
float CoarseBound(const Template& candidate, const Template& other) {
  Nearest nearest;
  CoarseNearest(candidate.GetGrid(), other.GetGrid(), nearest.AB);
  CoarseNearest(other.GetGrid(), candidate.GetGrid(), nearest.BA);
  float bounds[PassCount];
  PassBounds(nearest, bounds);
  return *std::min_element(bounds, bounds + PassCount);
}

inline Match FindBestMatchBefore(const Template& candidate, std::span<const Template> templates) {
  Match best;
  // What template `index` has to come in under: an earlier one than the kept one also wins a tie.
  const auto limitFor = [&best](int index) {
    return index < best.Index ? std::nextafter(best.Distance, Infinity) : best.Distance;
  };
  const Cloud a = ToCloud(candidate);
  for (std::size_t first = 0; first < templates.size(); first += BlockSize) {
    const int count = static_cast<int>(std::min(BlockSize, templates.size() - first));
    // Bound and position in one key: a non-negative float's bits order like the float.
    std::uint64_t order[BlockSize];
    for (int t = 0; t < count; ++t) {
      const float bound = CoarseBound(candidate, templates[first + t]);
      order[t] = (std::uint64_t{BitsOf(bound)} << 32) | static_cast<std::uint32_t>(t);
    }
    std::sort(order, order + count);

    for (int i = 0; i < count; ++i) {
      const int index = static_cast<int>(first) + static_cast<int>(order[i] & 0xFFFFFFFFu);
      const float limit = limitFor(index);
      const float bound = FloatOf(static_cast<std::uint32_t>(order[i] >> 32)) * Safety;
      if (bound >= limit) {
        if (bound >= std::nextafter(best.Distance, Infinity)) break;  // sorted: none of the rest can win
        continue;
      }
      const float d = TemplateDistance(a, ToCloud(templates[index]), limit);
      if (d < limit) {
        best.Distance = d;
        best.Index = index;
      }
    }
  }
  return best;
}

}  // namespace
}  // namespace classifier_before

#if !defined(__clang__) && defined(__GNUC__)
#pragma GCC pop_options
#endif
