// LineRenderer's field table, point editing and its place in the scene's draw lists.
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Holds the points and look of a line and keeps it in the render system's list while enabled.
void LineRenderer::Fields(FieldVisitor& v) {
  v("positions", mPositions);
  v("startWidth", mStartWidth);
  v("endWidth", mEndWidth);
  v("startColor", mStartColor);
  v("endColor", mEndColor);
  v("useWorldSpace", mUseWorldSpace);
  v("loop", mLoop);
}

void LineRenderer::SetPositionCount(std::size_t count) {
  // New points copy the last one, so growing the line adds no visible jump to the origin; an empty
  // line starts at zero. Shrinking drops points from the end.
  const Vector3 fill = mPositions.empty() ? Vector3(0.0f) : mPositions.back();
  mPositions.resize(count, fill);
}

Vector3 LineRenderer::GetWorldPosition(std::size_t index) const {
  // Throws std::out_of_range for an index past the end.
  const Vector3 p = mPositions.at(index);
  return mUseWorldSpace ? p : GetTransform().TransformPoint(p);
}

void LineRenderer::OnEnable() { GetScene().GetSystem<RenderSystem>().Add(*this); }

void LineRenderer::OnDisable() {
  if (auto* system = GetScene().FindSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace engine
