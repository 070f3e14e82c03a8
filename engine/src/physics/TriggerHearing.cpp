// Who hears a trigger pair: the components a report would go to (see ContactTracker::Send),
// each asked about the collider on the other side.
#include "TriggerHearing.h"

#include <new>
#include <typeinfo>

#include "PairRules.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine::physics {

namespace {

bool Hears(const GameObject* o, const Collider& other) {
  if (!o) return false;
  for (const auto& c : o->Components())
    if (c->HearsTrigger(other)) return true;
  return false;
}

// The collider's object, and its body's object when that is another one.
bool HearsAbout(const ColliderProxy& receiver, const Collider& other) {
  const GameObject* bodyObject = receiver.owner ? receiver.owner->object : nullptr;
  return Hears(receiver.object, other) || (bodyObject != receiver.object && Hears(bodyObject, other));
}

template <class F>
bool AnyCollider(const PairTag& t, F f) {
  if (t.collider) return f(*t.collider);
  if (t.body)
    for (const ColliderProxy* s : t.body->solids)
      if (f(*s)) return true;
  return false;
}

}  // namespace

bool Heard(const PairTag& a, const PairTag& b) {
  return AnyCollider(a, [&b](const ColliderProxy& ca) {
    return AnyCollider(b, [&ca](const ColliderProxy& cb) {
      return &ca != &cb && (HearsAbout(ca, *cb.component) || HearsAbout(cb, *ca.component));
    });
  });
}

SilentPair::SilentPair(btDispatcher& dispatcher, const btCollisionObject* a, const btCollisionObject* b)
    : btCollisionAlgorithm([&dispatcher] {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = &dispatcher;
        return ci;
      }()),
      mManifold(dispatcher.getNewManifold(a, b)) {}

SilentPair::~SilentPair() { m_dispatcher->releaseManifold(mManifold); }

// Pairs of two plain shapes only: a compound keeps a contact record per child and makes them
// as children come near, which a single empty record would not repeat. A pair first found
// unheard stays silent until someone hears it; one worked out from the start stays so.
void PairDispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  const auto& self = static_cast<const PairDispatcher&>(dispatcher);
  // The type's own record compared by address, not by name nor a cast: this runs for every
  // pair every step, and SilentPair has its one record here.
  auto* silent = pair.m_algorithm && &typeid(*pair.m_algorithm) == &typeid(SilentPair)
                     ? static_cast<SilentPair*>(pair.m_algorithm)
                     : nullptr;
  if (silent || !pair.m_algorithm) {
    const PairKind kind = self.mRules.Classify(a, b);
    if (kind == PairKind::Trigger && a->getCollisionShape()->isConvex() && b->getCollisionShape()->isConvex() &&
        !Heard(*TagOf(a), *TagOf(b))) {
      if (!silent)
        pair.m_algorithm = new (dispatcher.allocateCollisionAlgorithm(sizeof(SilentPair))) SilentPair(dispatcher, a, b);
      return;
    }
    if (silent && kind == PairKind::None) return;  // nothing to work out either way
  }
  if (silent) {
    silent->~SilentPair();
    dispatcher.freeCollisionAlgorithm(silent);
    pair.m_algorithm = nullptr;
  }
  defaultNearCallback(pair, dispatcher, info);
}

}  // namespace engine::physics
