// The element factory: spawns the cast elements, initialised with their owner, and destroys
// those still around at reset. Earth, fire and water ride on the caster's casting point; air
// and electric stand where they were cast, facing the way the casting point faced.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/player/BaseElement.h"
#include "game/player/BaseFactory.h"
#include "game/shared/Manager.h"

namespace game {

class FactoryElement : public Manager<FactoryElement, BaseFactory> {
 public:
  engine::Prefab PrfEarth;
  engine::Prefab PrfFire;
  engine::Prefab PrfWater;
  engine::Prefab PrfAir;
  engine::Prefab PrfElectiric;
  // An enemy's fire, water and air must carry from a bender's stand to the player; when set,
  // these are cast for owner ENEMY instead of the player's short streams and gust.
  engine::Prefab PrfEnemyFire;
  engine::Prefab PrfEnemyWater;
  engine::Prefab PrfEnemyAir;

  void Fields(engine::FieldVisitor& v) override;
  void Reset() override;

  // The element of `type` at world `pos`; empty for NONE (or any other value), spawning nothing.
  // `parent` is the caster's casting point; it may be gone, and the element then stands alone.
  engine::Ref<BaseElement> Bend(eElementType type, const engine::Vector3& pos, const engine::Vector3& direction,
                                engine::Transform* parent, eOwner owner);
  engine::Ref<BaseElement> Earth(const engine::Vector3& pos, const engine::Vector3& direction,
                                 engine::Transform* parent, eOwner owner);
  engine::Ref<BaseElement> Air(const engine::Vector3& pos, const engine::Vector3& direction, engine::Transform* parent,
                               eOwner owner);
  engine::Ref<BaseElement> Fire(const engine::Vector3& pos, const engine::Vector3& direction, engine::Transform* parent,
                                eOwner owner);
  engine::Ref<BaseElement> Water(const engine::Vector3& pos, const engine::Vector3& direction,
                                 engine::Transform* parent, eOwner owner);
  engine::Ref<BaseElement> Electiric(const engine::Vector3& pos, const engine::Vector3& direction,
                                     engine::Transform* parent, eOwner owner);

 private:
  template <class T>
  engine::Ref<BaseElement> Spawn(const engine::Prefab& prefab, const char* field, const engine::Vector3& pos,
                                 const engine::Quaternion& rot, engine::Transform* parent, eOwner owner);
  // Air and electric take the casting point's facing; without one, the cast direction's.
  engine::Quaternion CasterFacing(engine::Transform* parent, const engine::Vector3& direction, const char* element);

  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
