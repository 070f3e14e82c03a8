// Hierarchy and world-space views of a transform.
#include "engine/core/Transform.h"

#include <algorithm>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Vector3 Transform::GetPosition() const { return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition; }

// The world point is converted into the parent's space, so only the local position is stored and
// later parent moves carry this transform along.
void Transform::SetPosition(const Vector3& p) {
  mLocalPosition = mParent ? mParent->InverseTransformPoint(p) : p;
  ++mVersion;
  Moved();
}

Quaternion Transform::GetRotation() const {
  return mParent ? glm::normalize(mParent->GetRotation() * mLocalRotation) : mLocalRotation;
}

void Transform::SetRotation(const Quaternion& q) {
  Quaternion n = glm::normalize(q);
  // Removes the parent's turn from the left: with the parent at 30 degrees about y and a requested
  // 90 about y, the local rotation becomes 60 about y.
  mLocalRotation = mParent ? glm::normalize(glm::inverse(mParent->GetRotation()) * n) : n;
  ++mVersion;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated, unevenly scaled parent
// it only approximates the true world scale.
Vector3 Transform::GetLossyScale() const { return mParent ? mParent->GetLossyScale() * mLocalScale : mLocalScale; }

glm::mat4 Transform::LocalToWorldMatrix() const {
  // Read right to left: scale, rotate, then translate. TransformPoint applies the same order and
  // the two must agree.
  glm::mat4 local = glm::translate(glm::mat4(1), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                    glm::scale(glm::mat4(1), mLocalScale);
  return mParent ? mParent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = mLocalRotation * (mLocalScale * local) + mLocalPosition;
  return mParent ? mParent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes the outermost ancestor first, then works down to this transform, the reverse of
  // TransformPoint.
  Vector3 p = mParent ? mParent->InverseTransformPoint(world) : world;
  p = glm::inverse(mLocalRotation) * (p - mLocalPosition);
  // A zero scale axis cannot be inverted, so it maps to 0 instead of infinity: an unrotated offset
  // of (4, 5, 6) with scale (2, 0, 1) gives (2, 0, 6).
  auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return p * Vector3(safe(mLocalScale.x), safe(mLocalScale.y), safe(mLocalScale.z));
}

// Leaves out translation but keeps scale, so the length of the vector can change.
Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 v = mLocalRotation * (mLocalScale * local);
  return mParent ? mParent->TransformVector(v) : v;
}

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::Self)
    SetPosition(GetPosition() + TransformDirection(delta));
  else
    SetPosition(GetPosition() + delta);
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion r = Math::Euler(euler);
  // Multiplying on the right turns about the transform's own axes; on the left, as below, about
  // the world's.
  if (space == Space::Self)
    SetLocalRotation(mLocalRotation * r);
  else
    SetRotation(r * GetRotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - GetPosition();
  // A target at this very position gives no direction, so the rotation is left alone.
  if (glm::dot(d, d) > 0) SetRotation(Math::LookRotation(d, worldUp));
}

void Transform::AttachChild(Transform* child) { mChildren.push_back(child); }
// A child is listed once: find and erase it rather than sweep the whole list. The search starts
// from the newest child, so a trail of thousands of dots cleared newest first costs each dot
// neither a search nor a shift of the others.
void Transform::DetachChild(Transform* child) {
  // A reverse iterator's base() lies one past its element. For a match at index 2, base() is at 3
  // and next(it).base() is at 2, the child itself.
  if (auto it = std::find(mChildren.rbegin(), mChildren.rend(), child); it != mChildren.rend())
    mChildren.erase(std::next(it).base());
}

// A null parent makes this a scene root. The object is always moved between exactly two lists,
// either a parent's children or the scene's roots.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == mParent) return;
  for (Transform* p = parent; p; p = p->mParent)
    if (p == this) return;  // would make a cycle
  // World values must be read before mParent changes, because these getters climb through it.
  Vector3 wp = GetPosition();
  Quaternion wr = GetRotation();
  Vector3 ws = GetLossyScale();
  GameObject& go = GetGameObject();
  Scene& scene = go.GetScene();
  if (mParent)
    mParent->DetachChild(this);
  else
    scene.RemoveRoot(go);
  mParent = parent;
  ++mVersion;
  if (mParent)
    mParent->AttachChild(this);
  else
    scene.AddRoot(go);
  // Otherwise the local values are kept and the object takes up the same offset under its new
  // parent.
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = mParent ? mParent->GetLossyScale() : Vector3(1);
    // A world scale of 6 under a parent scale of 2 becomes 3 locally; on a zero parent axis the
    // world value is kept as it is.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    mLocalScale = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
  }
  Moved();
  // A root has no parent to switch it off, so it is refreshed as if under an active one.
  go.RefreshActiveInHierarchy(mParent ? mParent->GetGameObject().IsActiveInHierarchy() : true);
}

Transform& Transform::GetRoot() {
  Transform* t = this;
  while (t->mParent) t = t->mParent;
  return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->mParent)
    if (t == &ancestor) return true;
  return false;
}

std::size_t Transform::GetSiblingIndex() const {
  // Roots report 0 whatever their place in the scene.
  if (!mParent) return 0;
  auto& c = mParent->mChildren;
  return static_cast<std::size_t>(std::find(c.begin(), c.end(), this) - c.begin());
}

// Follows names separated by slashes, one level of children each. An empty path returns this
// transform, and so "Arm/" finds the same as "Arm".
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->mChildren)
      if (c->GetGameObject().GetName() == name) {
        // The first match wins with no backtracking: if two children are named "Arm" and only the
        // second holds "Hand", "Arm/Hand" returns null.
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
