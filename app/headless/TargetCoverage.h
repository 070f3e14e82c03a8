// How much of the enemy the player is fighting can be seen, read from the render and UI models
// of one frame: the share of the targeted enemy's picture under opaque screen UI (images of
// alpha 0.5 or more) or under the player's own meshes (hands, and the elements the player
// cast) that stand nearer the camera. Meshes count as the outline of their unit primitive's
// projected bounding box; the figure posing of the window is not seen here.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/BaseAi.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/flow/StageController.h"
#include "game/player/BaseElement.h"
#include "game/player/FactoryPlayer.h"
#include "game/player/PlayerController.h"

namespace app {

using Point = engine::Vector2;

// A convex outline on the screen (pixels) and how far from the camera its nearest point is.
struct Outline {
  std::vector<Point> hull;  // counterclockwise
  float nearest = 0;
  const engine::GameObject* owner = nullptr;
  Point lo{0}, hi{0};  // the hull's bounding box, for a quick refusal
  void Bound() {
    lo = Point(1e9f), hi = Point(-1e9f);
    for (const Point& p : hull) lo = glm::min(lo, p), hi = glm::max(hi, p);
  }
  bool Contains(const Point& p) const {
    if (hull.size() < 3 || p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) return false;
    for (std::size_t i = 0; i < hull.size(); ++i) {
      const Point a = hull[i], b = hull[(i + 1) % hull.size()];
      if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
  }
};

inline std::vector<Point> ConvexHull(std::vector<Point> pts) {
  std::sort(pts.begin(), pts.end(),
            [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  auto cross = [](const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Point> h(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  h.resize(k - 1);
  return h;
}

// The projected outline of a mesh, or nothing when any of it is behind the near plane.
inline bool Project(const engine::Camera& camera, const engine::MeshRenderer& r, Outline& out) {
  glm::vec3 half(0.5f);
  switch (r.GetMesh()) {
    case engine::MeshShape::Capsule:
    case engine::MeshShape::Cylinder:
      half = {0.5f, 1.0f, 0.5f};
      break;
    case engine::MeshShape::Plane:
      half = {5.0f, 0.0f, 5.0f};
      break;
    default:
      break;
  }
  const glm::mat4 m = r.GetTransform().LocalToWorldMatrix();
  std::vector<Point> pts;
  out.nearest = 1e9f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c((i & 1 ? 1 : -1) * half.x, (i & 2 ? 1 : -1) * half.y, (i & 4 ? 1 : -1) * half.z);
    const engine::Vector3 s = camera.WorldToScreenPoint(engine::Vector3(m * glm::vec4(c, 1.0f)));
    if (s.z <= camera.GetNearClipPlane()) return false;
    out.nearest = std::min(out.nearest, s.z);
    pts.emplace_back(s.x, s.y);
  }
  out.hull = ConvexHull(std::move(pts));
  out.Bound();
  return true;
}

inline bool Opaque(const engine::MeshRenderer& r) {
  if (r.GetMaterials().empty()) return false;
  const engine::Material& m = r.GetMaterial(0);
  return m.shading != engine::ShadingMode::Transparent && m.color.a >= 0.5f;
}

// The enemy the player turns to this frame (the level's closest living one), or null. While
// the player walks between stands it turns to nobody, and nobody is fought.
inline game::BaseAi* TargetedEnemy() {
  auto* catalogue = game::MainLevelManager::instance;
  auto* factory = game::FactoryPlayer::instance;
  if (!catalogue || !catalogue->ActiveLevel || !factory || !factory->ActivePlayer) return nullptr;
  if (factory->ActivePlayer->IsSetPosition) return nullptr;
  game::LevelManager& level = *catalogue->ActiveLevel;
  if (!level.mActiveStage) return nullptr;
  const engine::Vector3 at = level.GetClosestActiveEnemy(factory->ActivePlayer->GetTransform().GetPosition());
  for (const auto& ai : level.mActiveStage->mAi)
    if (ai && !ai->IsDead && engine::Math::Approximately(ai->GetTransform().GetPosition(), at)) return ai.Get();
  return nullptr;
}

// The share (0..1) of the targeted enemy's picture that is covered; -1 when there is no
// target in view this frame.
// `coverer`, when given, is set to an object that covers the most samples.
inline float CoveredShareOfTarget(engine::Scene& scene, const engine::GameObject** coverer = nullptr) {
  engine::Camera* camera = engine::Camera::Main(scene);
  game::BaseAi* enemy = TargetedEnemy();
  if (!camera || !enemy) return -1;

  std::vector<Outline> body;
  for (auto* r : enemy->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    Outline o;
    if (r->IsEnabled() && Project(*camera, *r, o)) body.push_back(std::move(o));
  }
  if (body.empty()) return -1;
  float far = 0;
  for (const Outline& o : body) far = std::max(far, o.nearest);

  std::vector<Outline> covers;
  auto addMeshes = [&](const engine::GameObject& root) {
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
      Outline o;
      if (!r->IsEnabled() || !Opaque(*r)) continue;
      if (Project(*camera, *r, o)) {
        o.owner = &r->GetGameObject();
        if (o.nearest < far) covers.push_back(std::move(o));
      }
    }
  };
  for (auto* element : scene.FindObjectsOfType<game::BaseElement>())
    if (element->Owner == game::eOwner::PLAYER) addMeshes(element->GetGameObject());
  if (auto* player = game::FactoryPlayer::instance->ActivePlayer.Get()) {
    if (player->mLeftHand) addMeshes(player->mLeftHand->GetGameObject());
    if (player->mRightHand) addMeshes(player->mRightHand->GetGameObject());
  }
  if (auto* ui = scene.FindSystem<engine::UiSystem>()) {
    std::vector<engine::UiDrawItem> items;
    ui->CollectDrawList(items);
    for (const auto& item : items) {
      const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
      if (!image || !item.canvas->IsScreenSpace() || image->GetColor().a < 0.5f) continue;
      const engine::UiRect r = item.rect->GetScreenRect();
      Outline o;
      o.hull = {r.min, {r.Max().x, r.min.y}, r.Max(), {r.min.x, r.Max().y}};
      o.owner = &item.rect->GetGameObject();
      o.Bound();
      covers.push_back(std::move(o));
    }
  }

  // Samples over the enemy's bounding box that fall on the enemy.
  Point lo(1e9f), hi(-1e9f);
  for (const Outline& o : body) lo = glm::min(lo, o.lo), hi = glm::max(hi, o.hi);
  std::erase_if(covers,
                [&](const Outline& o) { return o.hi.x < lo.x || o.hi.y < lo.y || o.lo.x > hi.x || o.lo.y > hi.y; });
  constexpr int kSamples = 16;
  int onEnemy = 0, covered = 0;
  std::vector<int> hits(covers.size(), 0);
  for (int i = 0; i < kSamples; ++i)
    for (int j = 0; j < kSamples; ++j) {
      const Point p(lo.x + (hi.x - lo.x) * (static_cast<float>(i) + 0.5f) / kSamples,
                    lo.y + (hi.y - lo.y) * (static_cast<float>(j) + 0.5f) / kSamples);
      if (!std::any_of(body.begin(), body.end(), [&](const Outline& o) { return o.Contains(p); })) continue;
      ++onEnemy;
      bool under = false;
      for (std::size_t c = 0; c < covers.size(); ++c)
        if (covers[c].Contains(p)) under = true, ++hits[c];
      if (under) ++covered;
    }
  if (coverer && !hits.empty())
    *coverer = covers[static_cast<std::size_t>(std::max_element(hits.begin(), hits.end()) - hits.begin())].owner;
  return onEnemy ? static_cast<float>(covered) / static_cast<float>(onEnemy) : -1.0f;
}

// Counts, over the frames of play a bot game shows, how often the fought enemy is more than a
// quarter hidden. For a quarter second after a move the player still turns level from a
// jump's pitch and the far enemy rises behind the HUD: the fight starts once the view settles.
struct CoverageTally {
  int framesInPlay = 0, framesHidden = 0;
  float worst = 0;
  std::string worstCover;
  std::uint64_t lastMoving = 0;

  void Watch(engine::Scene& scene, std::uint64_t frame, bool playing) {
    if (!playing || !game::FactoryPlayer::instance || !game::FactoryPlayer::instance->ActivePlayer) return;
    if (game::FactoryPlayer::instance->ActivePlayer->IsSetPosition) lastMoving = frame;
    if (frame - lastMoving < 15) return;
    const engine::GameObject* coverer = nullptr;
    const float share = CoveredShareOfTarget(scene, &coverer);
    if (share < 0) return;
    ++framesInPlay;
    if (share > 0.25f) ++framesHidden;
    if (share > worst) worst = share, worstCover = coverer ? coverer->GetName() : "";
  }
};

}  // namespace app
