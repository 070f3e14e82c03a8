// The ghost finger: on a tutorial level, once the player has not drawn for a couple of seconds,
// a faint fingertip with a short trail traces the taught shape in the draw area, again and
// again, until a finger goes down. A tutorial fizzle shows the shape at once.
// Leans on the catalogue's tutorial, the game state and the in-game screen's draw surface.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/shared/Manager.h"
#include "game/shared/eElementType.h"

namespace game {

class GhostFinger : public Manager<GhostFinger> {
 public:
  engine::Ref<engine::RectTransform> ObjFinger;  // the fingertip, a child of this rect
  engine::Prefab PrfTrailDot;                    // one dot of the trail behind it
  int TrailDots = 14;
  float IdleSeconds = 2.0f;   // without drawing before the first trace
  float TraceSeconds = 1.8f;  // one pass over the shape
  float PauseSeconds = 0.6f;  // between passes

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // Traces `shape` from its start now, whatever the idle time.
  void TraceNow(eElementType shape);
  bool IsTracing() const { return mShown; }

 private:
  void Show(bool shown);
  void Place(float t);

  std::vector<engine::Ref<engine::Transform>> mTrail;
  std::vector<engine::Vector2> mPath;
  eElementType mShape = eElementType::NONE;
  float mIdle = 0, mClock = 0;
  bool mShown = false;
};

}  // namespace game
