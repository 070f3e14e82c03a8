// Pose reading for the physics world's sync: one walk up the hierarchy per object.
#include "PoseMath.h"

namespace engine::physics {

// Composes poses by walking from a transform up its parents, and records such walks so that
// callers can tell when to read again. Each parent applies scale, then rotation, then offset: a
// local x of 1 under an unrotated parent scaled by 2 at x = 5 lands at 7. Rotation is normalised
// once, at the end.
Pose ReadPose(const Transform& t) {
  Pose p{t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale()};
  for (const Transform* q = t.GetParent(); q; q = q->GetParent()) {
    p.position = q->GetLocalRotation() * (q->GetLocalScale() * p.position) + q->GetLocalPosition();
    p.rotation = q->GetLocalRotation() * p.rotation;
    p.scale = q->GetLocalScale() * p.scale;
  }
  p.rotation = glm::normalize(p.rotation);
  return p;
}

Pose RelativePose(const Transform& child, const Transform& body, const Vector3& center, const Vector3& bodyScale) {
  Pose p{center, Quaternion(1, 0, 0, 0), Vector3(1)};
  // Stops short of the body, so its position and rotation never enter; its world scale is applied
  // after the loop.
  for (const Transform* q = &child; q && q != &body; q = q->GetParent()) {
    p.position = q->GetLocalRotation() * (q->GetLocalScale() * p.position) + q->GetLocalPosition();
    p.rotation = q->GetLocalRotation() * p.rotation;
    p.scale = q->GetLocalScale() * p.scale;
  }
  p.position *= bodyScale;
  p.scale *= bodyScale;
  p.rotation = glm::normalize(p.rotation);
  return p;
}

bool PoseStamp::Changed(const Transform& t) const {
  std::size_t i = 0;
  for (const Transform* q = &t; q; q = q->GetParent(), ++i)
    if (i >= mChain.size() || mChain[i].first != q || mChain[i].second != q->GetVersion()) return true;
  // Catches a line of ancestors that became shorter; a longer one already failed the index check.
  return i != mChain.size();
}

void PoseStamp::Take(const Transform& t) {
  mChain.clear();
  for (const Transform* q = &t; q; q = q->GetParent()) mChain.emplace_back(q, q->GetVersion());
}

bool ParentsChanged(const Transform& t, std::vector<const Transform*>& chain) {
  std::size_t i = 0;
  bool changed = false;
  for (const Transform* q = t.GetParent(); q; q = q->GetParent(), ++i) {
    if (i < chain.size() && chain[i] == q) continue;
    changed = true;
    break;
  }
  // Matching parents are not enough: the old chain may have had more above them.
  if (!changed && i == chain.size()) return false;
  chain.clear();
  for (const Transform* q = t.GetParent(); q; q = q->GetParent()) chain.push_back(q);
  return true;
}

}  // namespace engine::physics
