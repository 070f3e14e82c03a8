// LineRenderer: a polyline of world (or object-local) points with a width and colour that run
// from its first point to its last, such as a stroke traced in the world under the finger.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Fields: `positions`, `startWidth`, `endWidth` (world units), `startColor`, `endColor`,
/// `useWorldSpace` (default true; otherwise positions are local to the object), `loop`.
class LineRenderer final : public Component {
 public:
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  std::size_t GetPositionCount() const { return mPositions.size(); }
  /// Grows with points at the last point (or the origin), or drops points from the end.
  void SetPositionCount(std::size_t count);
  /// Throws std::out_of_range past the end, as a stroke index bug should be loud.
  void SetPosition(std::size_t index, const Vector3& position) { mPositions.at(index) = position; }
  Vector3 GetPosition(std::size_t index) const { return mPositions.at(index); }
  void AddPosition(const Vector3& position) { mPositions.push_back(position); }
  std::span<const Vector3> GetPositions() const { return mPositions; }
  /// A position as the front end draws it: in world space whatever `useWorldSpace` says.
  Vector3 GetWorldPosition(std::size_t index) const;

  float GetStartWidth() const { return mStartWidth; }
  float GetEndWidth() const { return mEndWidth; }
  Color GetStartColor() const { return mStartColor; }
  Color GetEndColor() const { return mEndColor; }
  bool GetUseWorldSpace() const { return mUseWorldSpace; }
  bool GetLoop() const { return mLoop; }

 private:
  std::vector<Vector3> mPositions;
  float mStartWidth = 0.1f;
  float mEndWidth = 0.1f;
  Color mStartColor{1.0f};
  Color mEndColor{1.0f};
  bool mUseWorldSpace = true;
  bool mLoop = false;
};

}  // namespace engine
