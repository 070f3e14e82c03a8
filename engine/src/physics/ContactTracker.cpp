// Touching pairs and their reports. Reports are gathered into plain data with handles first
// and delivered afterwards, so hooks never run while Bullet's manifolds are being read.
#include "ContactTracker.h"

#include <algorithm>

#include "PoseMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

namespace {

std::uint64_t Key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }

ColliderProxy* Resolve(const PairTag& tag, int index) {
  if (tag.collider) return tag.collider;
  const auto& solids = tag.body->solids;
  if (index >= 0 && static_cast<std::size_t>(index) < solids.size()) return solids[static_cast<std::size_t>(index)];
  return solids.empty() ? nullptr : solids.front();
}

bool CanReceive(const Ref<GameObject>& o) {
  GameObject* g = o.Get();
  return g && g->IsActiveInHierarchy() && !g->IsMarkedForDestroy();
}

// Goes at the end of this frame: marked itself, or below a marked object.
bool Leaving(const GameObject& o) {
  for (const Transform* t = &o.GetTransform(); t; t = t->GetParent())
    if (t->GetGameObject().IsMarkedForDestroy()) return true;
  return false;
}

// Each side's collider is the same for every point when it is a stand-alone collider or a
// body of one solid: then the manifold is one touch, and its points are read only for a report.
bool OneCollider(const PairTag& t) { return t.collider || t.body->solids.size() <= 1; }

}  // namespace

ContactPoint ContactTracker::PointOf(const btManifoldPoint& pt, bool flip) {
  ContactPoint cp{ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), ToVec(pt.m_normalWorldOnB),
                  pt.getDistance()};
  if (flip) cp.normal = -cp.normal;
  return cp;
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const PairRules& rules) {
  mTouches.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const PairKind kind = rules.Classify(m->getBody0(), m->getBody1());
    if (kind == PairKind::None) continue;
    const PairTag& t0 = *TagOf(m->getBody0());
    const PairTag& t1 = *TagOf(m->getBody1());
    const float limit = kind == PairKind::Trigger ? 0.0f : kContactOffset;
    const bool whole = OneCollider(t0) && OneCollider(t1);
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > limit) continue;
      ColliderProxy* c0 = Resolve(t0, pt.m_index0);
      ColliderProxy* c1 = Resolve(t1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool flip = c0->id > c1->id;
      if (flip) std::swap(c0, c1);
      mTouches.push_back({Key(c0->id, c1->id), static_cast<std::uint32_t>(mTouches.size()), kind, c0, c1, m,
                          whole ? -1 : k, limit, flip});
      if (whole) break;
    }
  }
  std::sort(mTouches.begin(), mTouches.end(),
            [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });

  mNext.clear();
  for (std::size_t i = 0; i < mTouches.size();) {
    std::size_t end = i + 1;
    while (end < mTouches.size() && mTouches[end].key == mTouches[i].key) ++end;
    const Touch& t = mTouches[i];
    mNext.push_back(t.key);
    // What a button handler or an update marked before this step (a reset clearing the last
    // run) is gone as far as the others are concerned: it meets nothing on its way out.
    if (!std::binary_search(mTouching.begin(), mTouching.end(), t.key) && !Leaving(*t.a->object) &&
        !Leaving(*t.b->object)) {
      Report r{t.kind == PairKind::Trigger, SideOf(*t.a), SideOf(*t.b), mPoints.size(), 0};
      if (!r.trigger)
        for (std::size_t j = i; j < end; ++j) {
          const Touch& u = mTouches[j];
          if (u.point >= 0) {
            mPoints.push_back(PointOf(u.manifold->getContactPoint(u.point), u.flip));
            continue;
          }
          for (int k = 0; k < u.manifold->getNumContacts(); ++k)
            if (const btManifoldPoint& pt = u.manifold->getContactPoint(k); pt.getDistance() <= u.limit)
              mPoints.push_back(PointOf(pt, u.flip));
        }
      r.pointCount = mPoints.size() - r.firstPoint;
      mReports.push_back(std::move(r));
    }
    i = end;
  }
  mTouching.swap(mNext);
}

ContactTracker::Side ContactTracker::SideOf(const ColliderProxy& c) {
  Side s;
  s.collider = c.component;
  s.object = c.object;
  if (BodyProxy* b = c.owner) {
    s.body = b->component;
    if (b->object != c.object) s.bodyObject = b->object;
    if (b->tag.motion == Motion::Dynamic)
      s.velocity = b->velocityBeforeStep;
    else
      s.velocity = ToVec(b->body->getLinearVelocity());
  }
  return s;
}

void ContactTracker::Deliver(Scene& scene) {
  // Hooks may make new reports impossible to deliver but never add any: collection is over.
  for (std::size_t i = 0; i < mReports.size(); ++i) {
    const Report& r = mReports[i];
    Send(scene, r.a, r.b, r, false);
    Send(scene, r.b, r.a, r, true);
  }
  mReports.clear();
  mPoints.clear();
}

void ContactTracker::Send(Scene& scene, const Side& receiver, const Side& other, const Report& r, bool flip) {
  Collision collision;
  if (!r.trigger) {
    collision.relativeVelocity = other.velocity - receiver.velocity;
    collision.contacts.assign(mPoints.begin() + static_cast<std::ptrdiff_t>(r.firstPoint),
                              mPoints.begin() + static_cast<std::ptrdiff_t>(r.firstPoint + r.pointCount));
    if (flip)
      for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
  }
  for (const Ref<GameObject>* target : {&receiver.object, &receiver.bodyObject}) {
    for (std::size_t i = 0; CanReceive(*target) && i < target->Get()->Components().size(); ++i) {
      Collider* otherCollider = other.collider.Get();
      if (!otherCollider) return;
      Component& c = *target->Get()->Components()[i];
      if (dynamic_cast<Transform*>(&c)) continue;
      try {
        if (r.trigger) {
          c.OnTriggerEnter(*otherCollider);
        } else {
          collision.collider = otherCollider;
          collision.gameObject = &otherCollider->GetGameObject();
          collision.rigidbody = other.body.Get();
          c.OnCollisionEnter(collision);
        }
      } catch (const std::exception& e) {
        scene.ReportHookError(c, r.trigger ? "OnTriggerEnter" : "OnCollisionEnter", e.what());
      }
    }
  }
}

void ContactTracker::Forget(std::uint32_t id) {
  std::erase_if(mTouching, [id](std::uint64_t k) { return std::uint32_t(k >> 32) == id || std::uint32_t(k) == id; });
}

}  // namespace engine::physics
