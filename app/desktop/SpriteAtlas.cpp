// Procedural sprites: each shape is a signed distance in its cell ([-1, 1] on both axes, y up),
// turned into alpha with a one-pixel soft edge so shapes stay smooth when scaled.
#include "desktop/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>

#include <glm/glm.hpp>

#include "engine/services/Log.h"

namespace app::desktop {

namespace {

using glm::vec2;

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

// Distance to a stroke through `points`, `halfWidth` thick on each side, exact up to kFar outside
// it and kFar beyond (clear ground either way). So a segment whose box lies farther off along an
// axis than the nearest found so far is skipped, and each square of a 32 x 32 grid over the cell keeps only
// the segments that come within that reach of it: the spiral's 240 segments for every pixel would
// cost the start-up a pause a slow phone notices. What is left out could never be the nearest, so
// every pixel comes out as with all the segments.
constexpr float kFar = 0.125f;  // cell units: just beyond a pixel block of the atlas (kReach below)
class StrokePath {
 public:
  StrokePath(std::vector<vec2> points, float halfWidth) : mPoints(std::move(points)), mHalfWidth(halfWidth) {
    const float reach = halfWidth + kFar + 1e-3f;  // a little more, for rounding
    for (std::size_t i = 0; i + 1 < mPoints.size(); ++i) {
      const vec2 a = mPoints[i], b = mPoints[i + 1];
      const vec2 low = glm::min(a, b) - reach, high = glm::max(a, b) + reach;
      // The squares the segment's box, grown by the reach, overlaps (one more each side for rounding).
      const auto from = [](float v) {
        return std::clamp(static_cast<int>((v + 1.0f) * 0.5f * kGrid) - 1, 0, kGrid - 1);
      };
      for (int gy = from(low.y); gy <= std::min(from(high.y) + 2, kGrid - 1); ++gy)
        for (int gx = from(low.x); gx <= std::min(from(high.x) + 2, kGrid - 1); ++gx) {
          const vec2 lo(-1.0f + 2.0f * gx / kGrid, -1.0f + 2.0f * gy / kGrid), hi = lo + 2.0f / kGrid;
          if (std::min(a.x, b.x) - hi.x > reach || lo.x - std::max(a.x, b.x) > reach ||
              std::min(a.y, b.y) - hi.y > reach || lo.y - std::max(a.y, b.y) > reach)
            continue;
          mNear[static_cast<std::size_t>(gy * kGrid + gx)].push_back(static_cast<std::uint16_t>(i));
        }
    }
  }

  float operator()(vec2 p) const {
    float d = mHalfWidth + kFar;
    for (const std::uint16_t i : mNear[Square(p)]) {
      const vec2 a = mPoints[i], b = mPoints[i + 1];
      if (std::min(a.x, b.x) - p.x > d || p.x - std::max(a.x, b.x) > d || std::min(a.y, b.y) - p.y > d ||
          p.y - std::max(a.y, b.y) > d)
        continue;
      d = std::min(d, SegmentDistance(p, a, b));
    }
    return d - mHalfWidth;
  }

 private:
  static constexpr int kGrid = 32;
  static std::size_t Square(vec2 p) {
    const auto at = [](float v) { return std::clamp(static_cast<int>((v + 1.0f) * 0.5f * kGrid), 0, kGrid - 1); };
    return static_cast<std::size_t>(at(p.y) * kGrid + at(p.x));
  }
  std::vector<vec2> mPoints;
  float mHalfWidth;
  std::array<std::vector<std::uint16_t>, kGrid * kGrid> mNear;
};

// Signed distance to a simple polygon, negative inside (after Quilez).
float Polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float RoundedBox(vec2 p, vec2 centre, vec2 half, float radius) {
  const vec2 q = glm::abs(p - centre) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

std::vector<vec2> SpiralPoints() {
  std::vector<vec2> points;
  constexpr float turns = 2.5f, maxAngle = turns * 2 * std::numbers::pi_v<float>;
  for (int i = 0; i <= 240; ++i) {
    const float a = maxAngle * static_cast<float>(i) / 240.0f;
    const float r = 0.84f * a / maxAngle;
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}

std::vector<vec2> StarPoints() {
  std::vector<vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    const float r = i % 2 == 0 ? 0.95f : 0.4f;
    points.emplace_back(r * std::cos(a), r * std::sin(a) - 0.05f);
  }
  return points;
}

std::vector<vec2> ShacklePoints() {
  std::vector<vec2> points{{-0.4f, -0.1f}};
  for (int i = 0; i <= 16; ++i) {
    const float a = std::numbers::pi_v<float> * (1.0f - static_cast<float>(i) / 16.0f);
    points.emplace_back(0.4f * std::cos(a), 0.3f + 0.4f * std::sin(a));
  }
  points.emplace_back(0.4f, -0.1f);
  return points;
}

struct Shape {
  std::string_view name;
  std::function<float(vec2)> distance;  // signed, cell units; null: a soft dot by alpha
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = [] {
    const auto star = StarPoints();
    const auto spiral = std::make_shared<StrokePath>(SpiralPoints(), 0.075f);
    const auto zed = std::make_shared<StrokePath>(
        std::vector<vec2>{{-0.68f, 0.68f}, {0.68f, 0.68f}, {-0.68f, -0.68f}, {0.68f, -0.68f}}, 0.13f);
    const auto shackle = std::make_shared<StrokePath>(ShacklePoints(), 0.11f);
    const auto pole = std::make_shared<StrokePath>(std::vector<vec2>{{-0.72f, -0.92f}, {-0.72f, 0.92f}}, 0.08f);
    const auto tick =
        std::make_shared<StrokePath>(std::vector<vec2>{{-0.72f, 0.02f}, {-0.22f, -0.5f}, {0.76f, 0.62f}}, 0.16f);
    const std::vector<vec2> triangle{{0.0f, 0.85f}, {-0.92f, -0.72f}, {0.92f, -0.72f}};
    const std::vector<vec2> cloth{{-0.62f, 0.9f}, {0.82f, 0.72f}, {0.82f, 0.08f}, {-0.62f, 0.22f}};
    const std::vector<vec2> crown{{-0.9f, -0.62f}, {0.9f, -0.62f},  {0.9f, 0.55f}, {0.45f, 0.08f},
                                  {0.0f, 0.8f},    {-0.45f, 0.08f}, {-0.9f, 0.55f}};
    return std::vector<Shape>{
        {"White", [](vec2) { return -10.0f; }},
        {"Circle", [](vec2 p) { return glm::length(p) - 0.9f; }},
        {"Square",
         [](vec2 p) {
           return RoundedBox(p, {0, 0}, {0.82f, 0.82f}, 0.0f);
         }},
        {"Triangle", [triangle](vec2 p) { return Polygon(p, triangle); }},
        {"Spiral", [spiral](vec2 p) { return (*spiral)(p); }},
        {"Z", [zed](vec2 p) { return (*zed)(p); }},
        {"Dot", nullptr},
        {"Rounded",
         [](vec2 p) {
           return RoundedBox(p, {0, 0}, {0.97f, 0.97f}, 0.4f);
         }},
        {"Lock",
         [shackle](vec2 p) {
           const float body = RoundedBox(p, {0, -0.42f}, {0.68f, 0.5f}, 0.12f);
           const float keyhole = glm::length(p - vec2(0, -0.38f)) - 0.13f;
           return std::min(std::max(body, -keyhole), (*shackle)(p));
         }},
        {"Flag", [pole, cloth](vec2 p) { return std::min((*pole)(p), Polygon(p, cloth)); }},
        {"Star", [star](vec2 p) { return Polygon(p, star); }},
        // A boss: a crown with a band, so it reads apart from the finish flag and the reward star.
        {"Crown", [crown](vec2 p) { return Polygon(p, crown); }},
        {"Check", [tick](vec2 p) { return (*tick)(p); }},
    };
  }();
  return shapes;
}

}  // namespace

const std::vector<std::string_view>& SpriteAtlas::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const Shape& s : Shapes()) out.push_back(s.name);
    return out;
  }();
  return names;
}

SpriteAtlas::SpriteAtlas() : mPixels(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
  const auto& shapes = Shapes();
  constexpr float pixelsPerUnit = kCell / 2.0f;
  // Distances change by at most the distance moved, so a block whose centre lies farther from the
  // edge than the block reaches (a pixel to spare) is wholly clear or wholly solid: one distance
  // instead of one a pixel, and the pixels come out as they would one by one. A block that is
  // neither is split in four, down to single pixels, so only pixels near an edge are worked out.
  constexpr int kBlock = 8;
  const auto reach = [](int size) { return (static_cast<float>(size) * 0.7072f + 1.0f) / pixelsPerUnit; };
  // Alpha in [0, 1] to a byte, rounding halves up as std::lround does, without its library call per
  // pixel: a float's value plus a half is exact in a double, so the cut is exact.
  const auto texel = [](float alpha) {
    const std::uint8_t bytes[4] = {255, 255, 255, static_cast<std::uint8_t>(static_cast<double>(alpha * 255) + 0.5)};
    std::uint32_t t;
    std::memcpy(&t, bytes, sizeof t);
    return t;
  };
  const auto put = [&](int cx, int cy, int x, int y, int size, std::uint32_t t) {
    for (int row = cy + y; row < cy + y + size; ++row)
      for (int column = cx + x; column < cx + x + size; ++column)
        std::memcpy(&mPixels[(static_cast<std::size_t>(row) * kSize + column) * 4], &t, sizeof t);
  };
  const auto at = [](int x, int y) { return vec2((x + 0.5f) / kCell * 2 - 1, (y + 0.5f) / kCell * 2 - 1); };
  const std::uint32_t clear = texel(0.0f), solid = texel(1.0f);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const int cx = static_cast<int>(i) % kColumns * kCell, cy = static_cast<int>(i) / kColumns * kCell;
    const auto& distance = shapes[i].distance;
    if (!distance) {  // the soft dot: every pixel its own
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          const float t = std::max(0.0f, 1.0f - glm::length(at(x, y)));
          put(cx, cy, x, y, 1, texel(t * t * (3 - 2 * t)));
        }
      continue;
    }
    const auto fill = [&](const auto& self, int x, int y, int size) -> void {
      if (size == 1) {
        put(cx, cy, x, y, 1, texel(std::clamp(0.5f - distance(at(x, y)) * pixelsPerUnit, 0.0f, 1.0f)));
        return;
      }
      const float d = distance(vec2((x + size / 2.0f) / kCell * 2 - 1, (y + size / 2.0f) / kCell * 2 - 1));
      if (d > reach(size) || d < -reach(size)) return put(cx, cy, x, y, size, d > 0 ? clear : solid);
      const int half = size / 2;
      for (const auto& [dx, dy] : {std::pair{0, 0}, {half, 0}, {0, half}, {half, half}})
        self(self, x + dx, y + dy, half);
    };
    for (int by = 0; by < kCell; by += kBlock)
      for (int bx = 0; bx < kCell; bx += kBlock) fill(fill, bx, by, kBlock);
  }
}

int SpriteAtlas::IndexOf(std::string_view name) const {
  if (name.empty()) return 0;
  const auto& names = Names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

bool SpriteAtlas::Has(std::string_view name) const { return IndexOf(name) >= 0; }

UvRect SpriteAtlas::CellUv(int index) const {
  const float half = 0.5f / kSize;  // half a texel in: no bleeding from the next cell
  const float u = static_cast<float>(index % kColumns * kCell) / kSize;
  const float v = static_cast<float>(index / kColumns * kCell) / kSize;
  const float side = static_cast<float>(kCell) / kSize;
  return {u + half, v + half, u + side - half, v + side - half};
}

UvRect SpriteAtlas::Find(std::string_view name, engine::Log* log) {
  const int i = IndexOf(name);
  if (i >= 0) return CellUv(i);
  if (log && mReported.find(name) == mReported.end()) {
    mReported.emplace(name);
    log->Write("sprite \"" + std::string(name) + "\" is not one the desktop front end draws; drawn plain white");
  }
  return CellUv(0);
}

UvRect SpriteAtlas::White() const {
  const UvRect cell = CellUv(0);
  const float u = (cell.u0 + cell.u1) / 2, v = (cell.v0 + cell.v1) / 2;
  return {u, v, u, v};
}

float SpriteAtlas::AlphaAt(std::string_view name, float u, float v) const {
  const int i = std::max(0, IndexOf(name));
  const int x = std::clamp(static_cast<int>(u * kCell), 0, kCell - 1) + i % kColumns * kCell;
  const int y = std::clamp(static_cast<int>(v * kCell), 0, kCell - 1) + i / kColumns * kCell;
  return mPixels[(static_cast<std::size_t>(y) * kSize + x) * 4 + 3] / 255.0f;
}

}  // namespace app::desktop
