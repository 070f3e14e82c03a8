// A door the player walks through: its leaf falls flat when the player's body enters the
// doorway, and stands up again at the level's reset. Elements pass it by. Leans on DynamicEnv.
#pragma once

#include "engine/core/Transform.h"
#include "game/combat/DynamicEnv.h"

namespace game {

class ColapsableDoor : public DynamicEnv {
 public:
  engine::Ref<engine::Transform> Door;  // the leaf, turning about its bottom edge

  void Fields(engine::FieldVisitor& v) override;
  void Reset() override;
  // Only the player's body counts; elements, air and water included, do nothing here.
  void OnTriggerEnter(engine::Collider& other) override;
  bool HearsTrigger(const engine::Collider& other) const override;

 private:
  void SetLeaf(float pitchDegrees);
};

}  // namespace game
