// The jump curve drawn once as debug rays. Leans on the render module's DebugDraw.
#include "game/drawing/BezierTest.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"
#include "game/shared/MathUtility.h"

namespace game {

void BezierTest::Start() {
  const engine::Vector3 p0 = GetTransform().GetPosition();
  const engine::Vector3 p2 = p0 + engine::Vector3(0, 0, 1);
  const engine::Vector3 p1 = (p0 + p2) * 0.5f;
  auto& lines = GetScene().GetSystem<engine::DebugDraw>();
  for (int i = 0; i < 100; ++i)
    lines.DrawRay(MathUtility::GetBezier(static_cast<float>(i) * 0.01f, p0, p1, p2), engine::Math::Up,
                  engine::Color(1, 0, 0, 1), 5.0f);
}

}  // namespace game
