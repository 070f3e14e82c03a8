// The earth element: parts gather in front of the caster and grow, the cluster is hurled, and
// it shatters into falling debris on an enemy, a trap or another earth. Leans on the physics
// module for the thrown body and the debris.
#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/BaseElement.h"

namespace game {

class Earth : public BaseElement {
 public:
  engine::Ref<engine::Collider> mCollider;                    // the whole cluster's touch volume
  std::vector<engine::Ref<engine::Transform>> Parts;          // children of the earth
  std::vector<engine::Ref<engine::MeshRenderer>> PartMeshes;  // one per part, same order
  std::vector<engine::Vector3> PartStartPos;                  // each part's template place, local
  bool IsCrashed = false;

  void Fields(engine::FieldVisitor& v) override;

  // Scatters the parts below and outward and starts gathering them; an enemy's earth is grey.
  void Initialize(eOwner owner) override;
  // First material of each part's mesh.
  void SetColor(const engine::Color& color);
  // Off the caster at 40 units/s along its forward; gone 2 s later. Nothing after a crash.
  void Throw();
  // Breaks into pieces that fall on the "OnlyGround" layer and shrink; a second call does nothing.
  void OnCrashed();

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // Part `index` flies home, starting index × 0.1 s after the cast.
  engine::TimedSequence ICollect(int index);
  // Part `index` grows to a random size; the last one throws once every part is home.
  engine::TimedSequence IScale(int index);
  // A fallen piece shrinks to a random floor; it is destroyed 3 s after the crash.
  engine::TimedSequence IScaleReverse(engine::Ref<engine::Transform> part);

  bool IsCollectFinished = false;
  engine::SequenceHandle cCollect;
  engine::SequenceHandle cScale;
};

}  // namespace game
