// Trigger pairs nobody hears: while no component on either side would act on a report about
// the other, the pair's overlap is not worked out. The pair keeps its place in the broadphase
// and an empty contact record in the dispatcher, so everything else steps exactly as if it
// were worked out and found nothing.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "Proxies.h"

namespace engine::physics {

// Some component that a report of this pair goes to hears about the other side.
bool Heard(const PairTag& a, const PairTag& b);

// Stands in for the contact computation of an unheard pair: holds an empty manifold from the
// first step on, as the real computation would, and never adds a point to it.
class SilentPair final : public btCollisionAlgorithm {
 public:
  SilentPair(btDispatcher& dispatcher, const btCollisionObject* a, const btCollisionObject* b);
  ~SilentPair() override;
  void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                        btManifoldResult*) override {}
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& out) override { out.push_back(mManifold); }

 private:
  btPersistentManifold* mManifold;
};

}  // namespace engine::physics
