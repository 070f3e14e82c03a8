// Which pairs of Bullet objects meet, push and report: the layer matrix and the body rules,
// shared by the broadphase filter, the dispatcher and the contact tracker.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

#include "Proxies.h"

namespace engine::physics {

enum class PairKind : std::uint8_t { None, Trigger, Collision };

class PairRules {
 public:
  PairRules() { mMeets.fill(~0u); }

  void SetIgnore(int a, int b, bool ignore) {
    const std::uint32_t ba = 1u << a, bb = 1u << b;
    if (ignore)
      mMeets[a] &= ~bb, mMeets[b] &= ~ba;
    else
      mMeets[a] |= bb, mMeets[b] |= ba;
  }
  bool Ignored(int a, int b) const { return (mMeets[a] & (1u << b)) == 0; }

  PairKind Classify(const PairTag& a, const PairTag& b) const {
    if (a.body && a.body == b.body) return PairKind::None;
    if (!a.hasShape || !b.hasShape || Ignored(a.layer, b.layer)) return PairKind::None;
    if (a.trigger || b.trigger)
      return a.motion == Motion::Static && b.motion == Motion::Static ? PairKind::None : PairKind::Trigger;
    return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic ? PairKind::Collision : PairKind::None;
  }
  PairKind Classify(const btCollisionObject* a, const btCollisionObject* b) const {
    return Classify(*TagOf(a), *TagOf(b));
  }

 private:
  std::array<std::uint32_t, 32> mMeets;
};

// Keeps pairs that never meet out of the pair cache.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PairRules& rules) : mRules(rules) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return mRules.Classify(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject)) != PairKind::None;
  }

 private:
  const PairRules& mRules;
};

// Runs the narrow phase for triggers even when both sides rest, and lets only collision pairs
// push. Rules can change between steps (layers, kinematic flags), so it asks again each time.
// Trigger pairs that nobody hears are not worked out (TriggerHearing.h).
class PairDispatcher final : public btCollisionDispatcher {
 public:
  PairDispatcher(btCollisionConfiguration* config, const PairRules& rules)
      : btCollisionDispatcher(config), mRules(rules) {
    setNearCallback(&PairDispatcher::Near);
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    switch (mRules.Classify(a, b)) {
      case PairKind::None:
        return false;
      case PairKind::Trigger:
        return true;
      case PairKind::Collision:
        return a->isActive() || b->isActive();
    }
    return false;
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return mRules.Classify(a, b) == PairKind::Collision;
  }

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  const PairRules& mRules;
};

}  // namespace engine::physics
