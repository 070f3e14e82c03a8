// Transform: position, rotation and scale of a game object in its parent's space, with the
// world-space views game code works in. Every game object has exactly one, created with it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Vector3 GetLocalPosition() const { return mLocalPosition; }
  void SetLocalPosition(const Vector3& p) {
    mLocalPosition = p, ++mVersion;
    Moved();
  }
  Quaternion GetLocalRotation() const { return mLocalRotation; }
  void SetLocalRotation(const Quaternion& q) { mLocalRotation = glm::normalize(q), ++mVersion; }
  Vector3 GetLocalScale() const { return mLocalScale; }
  void SetLocalScale(const Vector3& s) { mLocalScale = s, ++mVersion; }
  Vector3 GetLocalEulerAngles() const { return Math::EulerAngles(mLocalRotation); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Math::Euler(e)); }

  Vector3 GetPosition() const;
  void SetPosition(const Vector3& p);
  Quaternion GetRotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 GetEulerAngles() const { return Math::EulerAngles(GetRotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
  Vector3 GetLossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 Forward() const { return GetRotation() * Math::Forward; }
  Vector3 Up() const { return GetRotation() * Math::Up; }
  Vector3 Right() const { return GetRotation() * Math::Right; }

  // Moves by `delta`, read in this transform's own axes (Self) or in world axes.
  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Math::Up);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  // Directions ignore scale: they only turn.
  Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(GetRotation()) * world; }
  Vector3 TransformVector(const Vector3& local) const;  // turned and scaled
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

  // Counts every change of the local pose or of the parent: a world pose read earlier still
  // holds while this and every ancestor's count stay the same.
  std::uint32_t GetVersion() const { return mVersion; }

  Transform* GetParent() const { return mParent; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  // A null parent makes the object a scene root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& GetRoot();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  std::size_t GetChildCount() const { return mChildren.size(); }
  Transform& GetChild(std::size_t i) const { return *mChildren[i]; }
  const std::vector<Transform*>& Children() const { return mChildren; }
  std::size_t GetSiblingIndex() const;
  // A descendant by name; "a/b" walks a path of names. Null when absent.
  Transform* Find(std::string_view path) const;

  /// One watcher at a time, told of every change of the local position or the parent (not of
  /// rotation or scale). The watcher clears itself before it goes; null clears.
  void SetWatcher(TransformWatcher* watcher) { mWatcher = watcher; }
  TransformWatcher* GetWatcher() const { return mWatcher; }

 private:
  friend class GameObject;
  friend class Scene;

  void AttachChild(Transform* child);
  void DetachChild(Transform* child);
  void Moved() {
    if (mWatcher) mWatcher->OnTransformMoved(*this);
  }

  Vector3 mLocalPosition{0};
  Quaternion mLocalRotation{1, 0, 0, 0};
  Vector3 mLocalScale{1};
  Transform* mParent = nullptr;
  std::vector<Transform*> mChildren;
  std::uint32_t mVersion = 0;
  TransformWatcher* mWatcher = nullptr;
};

}  // namespace engine
