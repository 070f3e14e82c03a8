// Rigidbody: puts its object (and the colliders on it and below it) under the physics world's
// control. Leans on PhysicsWorld, which owns the simulated body; settings live here as well so
// they can be set before the body exists and survive deactivation.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace physics {
struct BodyProxy;
}

enum class ForceMode : int {
  Force,           // newtons, spread over the next fixed step; mass matters
  Acceleration,    // metres per second squared over the next fixed step; mass ignored
  Impulse,         // newton-seconds, at once; mass matters
  VelocityChange,  // metres per second, at once; mass ignored
};

// Axes the solver may not move or turn the body along (world axes). Code that sets the
// transform still moves it.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

// Fields in files: "mass" (> 0, default 1), "drag" and "angularDrag" (>= 0; 0 and 0.05),
// "useGravity" (true), "isKinematic" (false), "constraints" (a list of names such as
// ["FreezeRotationX", "FreezePositionY"], or ["FreezeRotation"], ["FreezeAll"], ["None"]).
//
// A kinematic body follows its transform (also when a parent moves it) and pushes dynamic
// bodies; a dynamic body is moved by the solver and writes its world pose back to its
// transform after every fixed step. Code that moves a dynamic body's transform teleports it;
// the velocity is kept. The enabled flag works like removing and re-adding the component.
class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  float GetMass() const { return mMass; }
  void SetMass(float kilograms);  // values <= 0 are taken as a tiny mass
  // Linear drag per second: each fixed step scales the velocity by 1 / (1 + dt * drag).
  float GetDrag() const { return mDrag; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return mAngularDrag; }
  void SetAngularDrag(float drag);
  bool GetUseGravity() const { return mUseGravity; }
  void SetUseGravity(bool on);
  bool IsKinematic() const { return mKinematic; }
  // Takes effect at the next fixed step; velocity set in between is carried over.
  void SetKinematic(bool kinematic);
  RigidbodyConstraints GetConstraints() const { return mConstraints; }
  void SetConstraints(RigidbodyConstraints constraints);

  // World units per second. Components along frozen axes read and stay 0.
  Vector3 GetVelocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second, world axes.
  Vector3 GetAngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);
  // The centre of mass in world space (the transform's position when it has no colliders).
  Vector3 GetWorldCenterOfMass() const;
  // The body's pose is its transform's world pose: setting it is moving the transform, which
  // the world takes as a teleport at the next step (velocity kept).
  Vector3 GetPosition() const;
  void SetPosition(const Vector3& position);
  Quaternion GetRotation() const;
  void SetRotation(const Quaternion& rotation);

  // No effect on kinematic bodies, as with every force.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // A push away from `centre` (lowered by `upwardsModifier` for the direction, which lifts
  // the body), of `force` at the centre falling off linearly to 0 at `radius` and nothing
  // beyond it; radius 0 means full force at any distance. Distance and direction are taken
  // to the centre of mass, and the push goes through it (no spin).
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

 private:
  friend class PhysicsWorld;

  void PushSettings();
  void Leave();

  PhysicsWorld* mWorld = nullptr;
  physics::BodyProxy* mProxy = nullptr;  // set while the world simulates this body

  float mMass = 1;
  float mDrag = 0;
  float mAngularDrag = 0.05f;
  bool mUseGravity = true;
  bool mKinematic = false;
  RigidbodyConstraints mConstraints = RigidbodyConstraints::None;
  // Kept here while the body is out of the world, and handed to it when it comes in.
  Vector3 mVelocity{0};
  Vector3 mAngularVelocity{0};
};

}  // namespace engine
