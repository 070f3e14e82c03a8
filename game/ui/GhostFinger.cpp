// The ghost finger's timing and path inside its own rect, which the scene lays over the draw area.
#include "game/ui/GhostFinger.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/drawing/ElementShapes.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/ui/MenuGame.h"

namespace game {

namespace {
constexpr float kTrailSpan = 0.18f;    // of a pass, behind the fingertip
constexpr float kShapeExtent = 0.36f;  // half the shape's size, of the rect's shorter side

// The shape in a 2 × 2 box, as the finger draws it.
std::vector<engine::Vector2> PathOf(eElementType shape) { return ShapeOutline(shape, 2, 2, true); }

// The point a fraction `t` (0..1) of the way along `path` by length.
engine::Vector2 PointAlong(const std::vector<engine::Vector2>& path, float t) {
  if (path.empty()) return engine::Vector2(0);
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += engine::Math::Distance(path[i - 1], path[i]);
  float left = std::clamp(t, 0.0f, 1.0f) * total;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float d = engine::Math::Distance(path[i - 1], path[i]);
    if (left <= d && d > 0) return path[i - 1] + (path[i] - path[i - 1]) * (left / d);
    left -= d;
  }
  return path.back();
}
}  // namespace

void GhostFinger::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("ObjFinger", ObjFinger);
  v("PrfTrailDot", PrfTrailDot);
  v("TrailDots", TrailDots);
  v("IdleSeconds", IdleSeconds);
  v("TraceSeconds", TraceSeconds);
  v("PauseSeconds", PauseSeconds);
}

void GhostFinger::Awake() {
  Manager::Awake();
  if (PrfTrailDot.IsValid())
    for (int i = 0; i < TrailDots; ++i) {
      engine::GameObject& dot = GetScene().Instantiate(PrfTrailDot, &GetTransform());
      mTrail.emplace_back(&dot.GetTransform());
    }
  Show(false);
}

void GhostFinger::Show(bool shown) {
  mShown = shown;
  if (ObjFinger) ObjFinger->GetGameObject().SetActive(shown);
  for (auto& dot : mTrail)
    if (dot) dot->GetGameObject().SetActive(shown);
}

void GhostFinger::TraceNow(eElementType shape) {
  mShape = shape;
  mPath = PathOf(shape);
  mIdle = IdleSeconds;
  mClock = 0;
}

void GhostFinger::Place(float t) {
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const auto corners = rect->GetWorldCorners();
  const engine::Vector2 lo(corners[0]), hi(corners[2]);
  const engine::Vector2 centre = (lo + hi) * 0.5f;
  const float half = std::min(hi.x - lo.x, hi.y - lo.y) * kShapeExtent;
  auto at = [&](float f) { return centre + PointAlong(mPath, f) * half; };
  if (ObjFinger) ObjFinger->GetTransform().SetPosition(engine::Vector3(at(t), 0.0f));
  const int n = static_cast<int>(mTrail.size());
  for (int i = 0; i < n; ++i) {
    if (!mTrail[i]) continue;
    const float f = t - kTrailSpan * static_cast<float>(i + 1) / static_cast<float>(n);
    mTrail[i]->GetGameObject().SetActive(f >= 0);
    if (f >= 0) mTrail[i]->SetPosition(engine::Vector3(at(f), 0.0f));
    if (auto* image = mTrail[i]->GetGameObject().GetComponent<engine::Image>()) {
      engine::Color c = image->GetColor();
      c.a = 0.45f * (1 - static_cast<float>(i) / static_cast<float>(n));
      image->SetColor(c);
    }
  }
}

void GhostFinger::Update() {
  const MenuGame* screen = MenuGame::instance;
  const eElementType taught =
      MainLevelManager::instance ? MainLevelManager::instance->ActiveTutorial : eElementType::NONE;
  const bool playing = GameStateManager::GAME_STATE == GameState::GAME;
  if (!playing || (screen && screen->IsTouchDown)) {
    mIdle = 0;
    mClock = 0;
    if (!playing) {  // the next level may teach something else, or nothing
      mShape = eElementType::NONE;
      mPath.clear();
    }
    if (mShown) Show(false);
    return;
  }
  // A shape asked for by a fizzle plays once; the taught one repeats while the level teaches it.
  if (mShape == eElementType::NONE && taught != eElementType::NONE) {
    mShape = taught;
    mPath = PathOf(taught);
  }
  if (mPath.empty()) {
    if (mShown) Show(false);
    return;
  }
  mIdle += DeltaTime();
  if (mIdle < IdleSeconds) {
    if (mShown) Show(false);
    return;
  }
  const float period = TraceSeconds + PauseSeconds;
  const float inPass = mClock - period * static_cast<float>(static_cast<int>(mClock / period));
  mClock += DeltaTime();
  if (inPass > TraceSeconds) {
    if (mShown) Show(false);
    if (mShape != taught && mClock > period) {  // the one-off shape has been shown
      mShape = eElementType::NONE;
      mPath.clear();
      mIdle = 0;
    }
    return;
  }
  if (!mShown) Show(true);
  Place(inPass / TraceSeconds);
}

}  // namespace game
