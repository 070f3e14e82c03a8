// Rigidbody: settings, velocities and forces, read from and written to the Bullet body while
// the world simulates it, and kept on the component while it does not.
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "FieldChecks.h"
#include "PoseMath.h"
#include "WorldImpl.h"
#include "engine/core/GameObject.h"

namespace engine {

using namespace physics;

namespace {

// Keeps a rigid body's settings and velocities on the component and mirrors them onto a Bullet
// body while a proxy exists. Enabling registers the component with the physics world; disabling,
// destroying and destructing all end in Leave. Setters store the value first, so it survives
// without a proxy, and most then push it to the body. Velocity getters prefer the live body,
// because the simulation changes it.
struct ConstraintName {
  std::string_view name;
  RigidbodyConstraints flags;
};
using RC = RigidbodyConstraints;
// Groups first, so that writing picks the shortest names.
constexpr std::array<ConstraintName, 10> kConstraintNames{{
    {"None", RC::None},
    {"FreezeAll", RC::FreezeAll},
    {"FreezePosition", RC::FreezePosition},
    {"FreezeRotation", RC::FreezeRotation},
    {"FreezePositionX", RC::FreezePositionX},
    {"FreezePositionY", RC::FreezePositionY},
    {"FreezePositionZ", RC::FreezePositionZ},
    {"FreezeRotationX", RC::FreezeRotationX},
    {"FreezeRotationY", RC::FreezeRotationY},
    {"FreezeRotationZ", RC::FreezeRotationZ},
}};

// Takes a name when all its bits are still left, then clears them, so FreezePosition with
// FreezeRotationX gives just those two names. None has no bits and is skipped, so no constraints
// gives an empty list.
std::vector<std::string> NamesOf(RC flags) {
  std::vector<std::string> out;
  int left = static_cast<int>(flags);
  for (const auto& n : kConstraintNames) {
    int f = static_cast<int>(n.flags);
    if (f != 0 && (left & f) == f) {
      out.emplace_back(n.name);
      left &= ~f;
    }
  }
  return out;
}

Vector3 Masked(const Vector3& v, RC c, RC x, RC y, RC z) {
  return {HasAny(c, x) ? 0.0f : v.x, HasAny(c, y) ? 0.0f : v.y, HasAny(c, z) ? 0.0f : v.z};
}

}  // namespace

Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::Fields(FieldVisitor& v) {
  v("mass", mMass);
  v("drag", mDrag);
  v("angularDrag", mAngularDrag);
  v("useGravity", mUseGravity);
  v("isKinematic", mKinematic);
  // The visitor may replace these names or leave them alone; the flags are rebuilt from the list
  // either way, so an untouched field keeps its value.
  std::vector<std::string> names = NamesOf(mConstraints);
  v("constraints", names);
  int flags = 0;
  for (const std::string& name : names) {
    auto it = std::find_if(kConstraintNames.begin(), kConstraintNames.end(), [&](auto& n) { return n.name == name; });
    if (it == kConstraintNames.end()) {
      std::string all;
      for (const auto& n : kConstraintNames) all += (all.empty() ? "" : ", ") + std::string(n.name);
      FailField("constraints", "\"" + name + "\" is not one of " + all);
    }
    flags |= static_cast<int>(it->flags);
  }
  mConstraints = static_cast<RC>(flags);
  // Written as a negation so that NaN is refused too.
  if (!(mMass > 0)) FailField("mass", "must be greater than 0, found " + Describe(mMass));
  if (mDrag < 0) FailField("drag", "must not be negative, found " + Describe(mDrag));
  if (mAngularDrag < 0) FailField("angularDrag", "must not be negative, found " + Describe(mAngularDrag));
  if (mProxy) {
    mProxy->readd = true;
    PushSettings();
  }
}

void Rigidbody::OnEnable() {
  if (!mProxy) GetScene().GetSystem<PhysicsWorld>().Add(*this);
}
void Rigidbody::OnDisable() { Leave(); }
void Rigidbody::OnDestroy() { Leave(); }

void Rigidbody::Leave() {
  if (mProxy && mWorld) mWorld->Remove(*this);
}

void Rigidbody::PushSettings() {
  if (mProxy) mWorld->mImpl->ApplySettings(*mProxy);
}

void Rigidbody::SetMass(float kilograms) {
  // Stays above zero because AddForce divides impulses by it.
  mMass = std::max(kilograms, 1e-6f);
  PushSettings();
}

void Rigidbody::SetDrag(float drag) {
  mDrag = std::max(drag, 0.0f);
  PushSettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  mAngularDrag = std::max(drag, 0.0f);
  PushSettings();
}

void Rigidbody::SetUseGravity(bool on) {
  mUseGravity = on;
  PushSettings();
  // Bullet does not move a sleeping body, so the change of gravity would not show until something
  // else woke it.
  WakeUp();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == mKinematic) return;
  mKinematic = kinematic;
  // ApplySettings leaves out the kinematic flag, so this change is left to a re-add of the body.
  if (mProxy) mProxy->readd = true;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  mConstraints = constraints & RC::FreezeAll;
  mVelocity = Masked(mVelocity, mConstraints, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
  mAngularVelocity =
      Masked(mAngularVelocity, mConstraints, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
  PushSettings();
  WakeUp();
}

Vector3 Rigidbody::GetVelocity() const { return mProxy ? ToVec(mProxy->body->getLinearVelocity()) : mVelocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // With FreezePositionY set, (1, 2, 3) is stored and sent as (1, 0, 3).
  mVelocity = Masked(velocity, mConstraints, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
  if (mProxy) {
    mProxy->body->setLinearVelocity(ToBt(mVelocity));
    mProxy->body->activate();
  }
}

Vector3 Rigidbody::GetAngularVelocity() const {
  return mProxy ? ToVec(mProxy->body->getAngularVelocity()) : mAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  mAngularVelocity = Masked(velocity, mConstraints, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
  if (mProxy) {
    mProxy->body->setAngularVelocity(ToBt(mAngularVelocity));
    mProxy->body->activate();
  }
}

Vector3 Rigidbody::GetWorldCenterOfMass() const {
  Pose p = ReadPose(GetTransform());
  // The proxy's centre is an offset in the object's own frame, so it is rotated before being
  // added.
  return mProxy ? p.position + p.rotation * mProxy->centerOfMass : p.position;
}

Vector3 Rigidbody::GetPosition() const { return GetTransform().GetPosition(); }
void Rigidbody::SetPosition(const Vector3& position) { GetTransform().SetPosition(position); }
Quaternion Rigidbody::GetRotation() const { return GetTransform().GetRotation(); }
void Rigidbody::SetRotation(const Quaternion& rotation) { GetTransform().SetRotation(rotation); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (mKinematic) return;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      // Bullet adds it over the next step and clears it after.
      if (mProxy) {
        // Bullet divides by mass, so an acceleration is multiplied by it first: 3 at mass 2
        // becomes a force of 6. Without a proxy the push is dropped.
        mProxy->body->applyCentralForce(ToBt(mode == ForceMode::Force ? force : force * mMass));
        mProxy->body->activate();
      }
      break;
    case ForceMode::Impulse:
      // Acts at once, with or without a proxy: 10 on mass 2 adds 5. Going through SetVelocity
      // applies the constraints and wakes the body.
      SetVelocity(GetVelocity() + force / mMass);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(GetVelocity() + force);
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  const Vector3 com = GetWorldCenterOfMass();
  const float distance = glm::length(com - centre);
  if (radius > 0 && distance > radius) return;
  // Falls evenly from 1 at the centre to 0 at the radius: distance 4 of 10 gives 0.6. A radius of
  // zero or less means no limit and full strength.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Lowering the centre bends only the direction, not the falloff: a body at (3, 0, 0) from it
  // with modifier 4 is pushed along (0.6, 0.8, 0).
  Vector3 dir = com - (centre - Vector3(0, upwardsModifier, 0));
  const float len = glm::length(dir);
  dir = len > 1e-6f ? dir / len : Math::Up;
  AddForce(dir * (force * falloff), mode);
}

// A body outside the Bullet world does not count as asleep.
bool Rigidbody::IsSleeping() const { return mProxy && mProxy->inWorld && !mProxy->body->isActive(); }

void Rigidbody::WakeUp() {
  if (mProxy) mProxy->body->activate();
}

}  // namespace engine
