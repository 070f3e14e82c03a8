// Element factory: the dispatch on the element type and the two placements.
#include "game/player/FactoryElement.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/player/Earth.h"

namespace game {

// Turns a cast request into a live element. Bend picks the method for the type, that method
// chooses the template, facing and parent, and Spawn makes the copy, initialises it with its owner
// and records it in Created. Reset later destroys whatever in that list still exists. A request
// that yields no element returns an empty reference, so callers must test the result.
void FactoryElement::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("PrfEarth", PrfEarth);
  v("PrfFire", PrfFire);
  v("PrfWater", PrfWater);
  v("PrfAir", PrfAir);
  v("PrfElectiric", PrfElectiric);
  v("PrfEnemyFire", PrfEnemyFire);
  v("PrfEnemyWater", PrfEnemyWater);
  v("PrfEnemyAir", PrfEnemyAir);
}

void FactoryElement::Reset() { DestroyCreated(Created); }

engine::Ref<BaseElement> FactoryElement::Bend(eElementType type, const engine::Vector3& pos,
                                              const engine::Vector3& direction, engine::Transform* parent,
                                              eOwner owner) {
  switch (type) {
    case eElementType::EARTH:
      return Earth(pos, direction, parent, owner);
    case eElementType::AIR:
      return Air(pos, direction, parent, owner);
    case eElementType::FIRE:
      return Fire(pos, direction, parent, owner);
    case eElementType::WATER:
      return Water(pos, direction, parent, owner);
    case eElementType::ELECTRIC:
      return Electiric(pos, direction, parent, owner);
    default:
      return {};
  }
}

engine::Ref<BaseElement> FactoryElement::Earth(const engine::Vector3& pos, const engine::Vector3& direction,
                                               engine::Transform* parent, eOwner owner) {
  // The class name is qualified because plain Earth means this method here. Spawn looks for that
  // exact component type, so a template whose root carries some other element counts as having
  // none.
  return Spawn<game::Earth>(PrfEarth, "PrfEarth", pos, engine::Math::LookRotation(direction), parent, owner);
}

engine::Ref<BaseElement> FactoryElement::Fire(const engine::Vector3& pos, const engine::Vector3& direction,
                                              engine::Transform* parent, eOwner owner) {
  // The enemy template is optional: when it is unset, an enemy casts the ordinary PrfFire, and a
  // missing template is logged only if that one is unset too.
  if (owner == eOwner::ENEMY && PrfEnemyFire)
    return Spawn<BaseElement>(PrfEnemyFire, "PrfEnemyFire", pos, engine::Math::LookRotation(direction), parent, owner);
  return Spawn<BaseElement>(PrfFire, "PrfFire", pos, engine::Math::LookRotation(direction), parent, owner);
}

engine::Ref<BaseElement> FactoryElement::Water(const engine::Vector3& pos, const engine::Vector3& direction,
                                               engine::Transform* parent, eOwner owner) {
  // Same fallback as for fire: without its own template an enemy's water comes from PrfWater.
  if (owner == eOwner::ENEMY && PrfEnemyWater)
    return Spawn<BaseElement>(PrfEnemyWater, "PrfEnemyWater", pos, engine::Math::LookRotation(direction), parent,
                              owner);
  return Spawn<BaseElement>(PrfWater, "PrfWater", pos, engine::Math::LookRotation(direction), parent, owner);
}

engine::Ref<BaseElement> FactoryElement::Air(const engine::Vector3& pos, const engine::Vector3& direction,
                                             engine::Transform* parent, eOwner owner) {
  // The casting point is used only for its rotation; nullptr goes to Spawn as the parent, so the
  // gust does not follow the caster once cast.
  if (owner == eOwner::ENEMY && PrfEnemyAir)
    return Spawn<BaseElement>(PrfEnemyAir, "PrfEnemyAir", pos, CasterFacing(parent, direction, "Air"), nullptr, owner);
  return Spawn<BaseElement>(PrfAir, "PrfAir", pos, CasterFacing(parent, direction, "Air"), nullptr, owner);
}

engine::Ref<BaseElement> FactoryElement::Electiric(const engine::Vector3& pos, const engine::Vector3& direction,
                                                   engine::Transform* parent, eOwner owner) {
  return Spawn<BaseElement>(PrfElectiric, "PrfElectiric", pos, CasterFacing(parent, direction, "Electiric"), nullptr,
                            owner);
}

engine::Quaternion FactoryElement::CasterFacing(engine::Transform* parent, const engine::Vector3& direction,
                                                const char* element) {
  // With a casting point the cast direction is ignored, so the two may differ without any effect
  // on air and electric.
  if (parent) return parent->GetRotation();
  GetRuntime().GetLog().Write(std::string("FactoryElement: ") + element +
                              " cast without a casting point; it faces the cast direction");
  return engine::Math::LookRotation(direction);
}

// Defined here and not in the header because the calls to it are all in this file; a use from
// another source file would not link.
template <class T>
engine::Ref<BaseElement> FactoryElement::Spawn(const engine::Prefab& prefab, const char* field,
                                               const engine::Vector3& pos, const engine::Quaternion& rot,
                                               engine::Transform* parent, eOwner owner) {
  if (!prefab) {
    ReportMissingTemplate("FactoryElement", field);
    return {};
  }
  engine::GameObject& copy = GetScene().Instantiate(prefab, pos, rot, parent);
  // Looks at the root of the copy only, so an element component on a child is not found.
  T* element = copy.GetComponent<T>();
  if (!element) {
    GetRuntime().GetLog().Write("FactoryElement: template '" + prefab.GetName() + "' in " + field +
                                " has no element component on its root; it does nothing");
    // Recorded although it is no use as an element, so that Reset still removes the copy from the
    // scene.
    Created.emplace_back(&copy);
    return {};
  }
  // Starts the element's life, so position, rotation and parent must already be set, as
  // Instantiate has done; Earth, for one, reads its parts' places in this call.
  element->Initialize(owner);
  // Elements that end on their own leave an empty entry behind, which DestroyCreated skips when it
  // clears the list.
  Created.emplace_back(&copy);
  return engine::Ref<BaseElement>(element);
}

}  // namespace game
