// TransformWatcher: told when a Transform's local position or parent changes, so a component
// that derives something from them (a UI rect's layout) redoes it only when it is moved.
#pragma once

namespace engine {

class Transform;

class TransformWatcher {
 public:
  /// Called after the change, inside the call that moved or re-parented the Transform.
  virtual void OnTransformMoved(Transform& moved) = 0;

 protected:
  ~TransformWatcher() = default;
};

}  // namespace engine
