// Touching pairs between fixed steps: reads Bullet's contact manifolds after each step, keeps
// the set of collider pairs that touch, and reports the pairs that are new.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "PairRules.h"
#include "Proxies.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine {
class Scene;
}

namespace engine::physics {

class ContactTracker {
 public:
  // Contacts closer than this count as touching for solid pairs; triggers need overlap.
  static constexpr float kContactOffset = 0.01f;

  // After a step: the pairs touching now; the new ones are queued for Deliver.
  void Collect(btCollisionDispatcher& dispatcher, const PairRules& rules);
  // Runs the queued hooks. They may add, remove, move or destroy anything.
  void Deliver(Scene& scene);
  // A collider left the world: touching it again later is a new contact.
  void Forget(std::uint32_t colliderId);

 private:
  struct Touch {
    std::uint64_t key;
    std::uint32_t order;  // manifold order breaks ties, so sorting stays repeatable
    PairKind kind;
    ColliderProxy* a;  // the smaller id
    ColliderProxy* b;
    const btPersistentManifold* manifold;
    int point;    // the one point of this touch, or -1 for every point of the manifold within limit
    float limit;  // how far apart a point may be and still touch
    bool flip;    // the manifold sees the pair from b
  };
  struct Side {
    Ref<Collider> collider;
    Ref<GameObject> object;
    Ref<GameObject> bodyObject;  // the body's object when it is not the collider's
    Ref<Rigidbody> body;
    Vector3 velocity{0};
  };
  struct Report {
    bool trigger;
    Side a, b;
    std::size_t firstPoint, pointCount;  // into mPoints, seen from a
  };

  static Side SideOf(const ColliderProxy& c);
  static ContactPoint PointOf(const btManifoldPoint& pt, bool flip);
  void Send(Scene& scene, const Side& receiver, const Side& other, const Report& r, bool flip);

  std::vector<Touch> mTouches;
  std::vector<std::uint64_t> mTouching;  // sorted keys
  std::vector<std::uint64_t> mNext;
  std::vector<Report> mReports;
  std::vector<ContactPoint> mPoints;
};

}  // namespace engine::physics
