// Classifier: $P greedy cloud matching with exact pruning, agreeing bit for bit with ReferenceClassifier.
// Leans on nearest-neighbour lower bounds (coarse ones from each template's CloudGrid, exact ones from
// measured distances) and the compiler's generic 4-lane vectors (SSE2 on x86, NEON on ARM).
//
// Why the answer cannot change:
// - Every squared distance, weight and running sum on a pass that completes is computed with the same
//   float operations in the same order as the reference, so a completed cloud distance is the same float.
// - A greedy step never matches a point closer than that point's nearest neighbour, so weighted sums of
//   nearest-neighbour distances (or of anything below them, like the grid bounds) bound a pass from
//   below. A template or pass is dropped only when such a bound, shrunk by Safety, reaches the distance
//   it would have to come in under. All terms are non-negative, so float rounding moves these sums by
//   less than 2^-16 relative (32 terms, a few roundings each), far inside the 2^-12 Safety takes off.
// - Templates are visited by ascending coarse bound (in blocks of 64, in list order), so a close match
//   is found early and prunes the rest. A template earlier in the list than the kept one also wins on an
//   equal distance, so the earliest template still wins ties.
// - A template's passes run most promising first, one at a time against a close match and in groups
//   side by side against a far one, each against the best distance known when its group began. Which
//   passes run together changes only how soon a pass is given up, never a completed distance.
#include "engine/gesture/Classifier.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Agreement to the last bit needs every product rounded on its own, here and in the other classifier:
// no fused multiply-add, whatever the target offers.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace engine::gesture {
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

// Squared distances from one cloud's points (rows) to the other's.
struct Rows {
  alignas(16) float Distance[N * N];
  std::uint8_t NearestIndex[N];  // filled on a row's first visit by a lone pass
  std::uint32_t Known = 0;       // a bit per row whose NearestIndex is filled
};

#if !defined(__SSE2__)
// Only the generic EqualMask reads these: with SSE2 the sign bits come out in one instruction.
const Ints LaneBits[ChunkCount] = {
    {1 << 0, 1 << 1, 1 << 2, 1 << 3},     {1 << 4, 1 << 5, 1 << 6, 1 << 7},
    {1 << 8, 1 << 9, 1 << 10, 1 << 11},   {1 << 12, 1 << 13, 1 << 14, 1 << 15},
    {1 << 16, 1 << 17, 1 << 18, 1 << 19}, {1 << 20, 1 << 21, 1 << 22, 1 << 23},
    {1 << 24, 1 << 25, 1 << 26, 1 << 27}, {1 << 28, 1 << 29, 1 << 30, static_cast<std::int32_t>(1u << 31)},
};
#endif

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

// The other direction's rows: |b_j - a_i|^2 is |a_i - b_j|^2 to the bit, as negation is exact, so
// turning the measured rows over gives what measuring them again would.
void Transpose(const Rows& from, Rows& to) {
  for (int r = 0; r < N; r += LaneCount) {
    for (int c = 0; c < N; c += LaneCount) {
#if defined(__SSE2__)
      __m128 row0 = _mm_loadu_ps(from.Distance + (r + 0) * N + c);
      __m128 row1 = _mm_loadu_ps(from.Distance + (r + 1) * N + c);
      __m128 row2 = _mm_loadu_ps(from.Distance + (r + 2) * N + c);
      __m128 row3 = _mm_loadu_ps(from.Distance + (r + 3) * N + c);
      _MM_TRANSPOSE4_PS(row0, row1, row2, row3);
      _mm_storeu_ps(to.Distance + (c + 0) * N + r, row0);
      _mm_storeu_ps(to.Distance + (c + 1) * N + r, row1);
      _mm_storeu_ps(to.Distance + (c + 2) * N + r, row2);
      _mm_storeu_ps(to.Distance + (c + 3) * N + r, row3);
#else
      for (int i = 0; i < LaneCount; ++i) {
        for (int j = 0; j < LaneCount; ++j) to.Distance[(c + j) * N + r + i] = from.Distance[(r + i) * N + c + j];
      }
#endif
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

// One greedy pass in flight.
struct Pass {
  Rows* Of = nullptr;              // rows of the pass's direction
  const float* Nearest = nullptr;  // each row's smallest distance, twice over
  int Start = 0;
  float Bound = 0.0f;  // weighted sum of Nearest for this start
  float Limit = Infinity;
  float Sum = 0.0f;
  float BoundSoFar = 0.0f;  // the part of Bound for the steps already taken
  std::uint32_t Taken = 0;  // a bit per point of the other cloud already matched
  bool Open = true;         // false once the pass provably cannot come in under Limit
};

// For each pattern of taken points in a chunk of four: +inf in their lanes, 0 elsewhere. Read-only,
// so a step's loads never wait on an earlier step's stores.
const std::array<Floats, 16> TakenLanes = [] {
  std::array<Floats, 16> lanes{};
  for (int bits = 0; bits < 16; ++bits) {
    for (int l = 0; l < LaneCount; ++l) lanes[bits][l] = (bits >> l) & 1 ? Infinity : 0.0f;
  }
  return lanes;
}();

Floats Max(Floats a, Floats b) { return a > b ? a : b; }

// One greedy step k of a pass: the first of the nearest open points, as the reference picks it.
// Distances are sums of squares, never negative, so max with 0 leaves an open point's unchanged.
// With Shortcut, a row whose nearest point is still open takes it without a search: quicker for a
// pass on its own, but its branch goes either way on strokes far from everything, which stalls
// passes running side by side.
template <bool Shortcut>
void Advance(Pass& pass, int k) {
  const int i = (pass.Start + k) % N;
  const float* row = pass.Of->Distance + i * N;
  const std::uint32_t taken = pass.Taken;
  float d = pass.Nearest[i];
  int j = 0;
  bool search = true;
  if constexpr (Shortcut) {
    Rows& rows = *pass.Of;
    if (!(rows.Known & (std::uint32_t{1} << i))) {
      Floats all[ChunkCount];
      for (int c = 0; c < ChunkCount; ++c) all[c] = Load(row + c * LaneCount);
      rows.NearestIndex[i] = static_cast<std::uint8_t>(FirstIndexOf(all, d));
      rows.Known |= std::uint32_t{1} << i;
    }
    j = rows.NearestIndex[i];
    search = (taken & (std::uint32_t{1} << j)) != 0;
  }
  if (search) {
    Floats open[ChunkCount];
    for (int c = 0; c < ChunkCount; ++c) {
      open[c] = Max(Load(row + c * LaneCount), TakenLanes[(taken >> (c * LaneCount)) & 15]);
    }
    d = Smallest(open);
    j = FirstIndexOf(open, d);
  }
  pass.Taken = taken | std::uint32_t{1} << j;
  pass.BoundSoFar += Weights[k] * pass.Nearest[i];
  const float term = Weights[k] * d;
  pass.Sum += term;
  if ((pass.Sum + (pass.Bound - pass.BoundSoFar)) * Safety >= pass.Limit) pass.Open = false;
}

// Runs up to GroupSize passes side by side: each step waits on the one before it in its own pass,
// so several passes keep the processor busy where one would leave it waiting. Each pass's result is
// its cloud distance, or +inf once it provably cannot come in under its limit.
constexpr int GroupSize = 8;
// A distance whose template would score below 0.9: a stroke that far from everything it is matched
// against takes many steps of many passes before each is given up.
constexpr float Far = 0.2f;
void RunPasses(Pass* passes, int count, float* results) {
  if (count == 1) {
    for (int k = 0; k < N && passes[0].Open; ++k) Advance<true>(passes[0], k);
    results[0] = passes[0].Open ? passes[0].Sum : Infinity;
    return;
  }
  int open = count;
  for (int k = 0; k < N && open > 0; ++k) {
    for (int q = 0; q < count; ++q) {
      if (!passes[q].Open) continue;
      Advance<false>(passes[q], k);
      open -= passes[q].Open ? 0 : 1;
    }
  }
  for (int q = 0; q < count; ++q) results[q] = passes[q].Open ? passes[q].Sum : Infinity;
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
  for (;;) {
    // Most promising passes first; usually only one or two are worth running. Against a close
    // match, one at a time: most rows find their nearest point open, and each pass has the best
    // distance before it to beat. Against a far one, side by side.
    const float passLimit = std::min(limit, best);
    const int wanted = passLimit > Far && passLimit != Infinity ? GroupSize : 1;
    Pass group[GroupSize];
    int count = 0;
    while (count < wanted) {
      int p = 0;
      for (int q = 1; q < PassCount; ++q) p = bounds[q] < bounds[p] ? q : p;
      if (bounds[p] * Safety >= passLimit) break;  // the smallest bound left: no other pass can do better
      Pass& pass = group[count++];
      pass.Bound = bounds[p];
      bounds[p] = Infinity;
      pass.Start = (p % StartCount) * Step;
      pass.Limit = passLimit;
      if (p < StartCount) {
        pass.Of = &ab;
        pass.Nearest = nearest.AB;
      } else {
        if (!backwardMeasured) Transpose(ab, ba);
        backwardMeasured = true;
        pass.Of = &ba;
        pass.Nearest = nearest.BA;
      }
    }
    if (count == 0) break;
    float results[GroupSize];
    RunPasses(group, count, results);
    for (int q = 0; q < count; ++q) best = std::min(best, results[q]);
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

}  // namespace

float ScoreFromDistance(float distance) { return std::max((2.0f - distance) / 2.0f, 0.0f); }

Match FindBestMatch(const Template& candidate, std::span<const Template> templates) {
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

Result Classify(const Template& candidate, std::span<const Template> templates) {
  if (candidate.IsDegenerate()) return {NoMatchName, 0.0f};
  const Match best = FindBestMatch(candidate, templates);
  if (best.Index < 0 || templates[best.Index].GetName().empty()) return {NoMatchName, 0.0f};
  return {templates[best.Index].GetName(), ScoreFromDistance(best.Distance)};
}

}  // namespace engine::gesture
