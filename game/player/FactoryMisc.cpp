// Misc factory: marks with a random heading and size from the runtime's generator.
#include "game/player/FactoryMisc.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace game {

// Places the melted and burn marks. Both requests go through SpawnMark, which differs only in
// template and parent, and each copy is kept in Created until Reset destroys what remains.
void FactoryMisc::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("prfMelted", prfMelted);
  v("prfBurn", prfBurn);
}

void FactoryMisc::Reset() { DestroyCreated(Created); }

void FactoryMisc::Melted(const engine::Vector3& position) { SpawnMark(prfMelted, "prfMelted", position, nullptr); }

void FactoryMisc::Burn(const engine::Vector3& position, engine::Transform* parent) {
  SpawnMark(prfBurn, "prfBurn", position, parent);
}

void FactoryMisc::SpawnMark(const engine::Prefab& prefab, const char* field, const engine::Vector3& position,
                            engine::Transform* parent) {
  if (!prefab) return ReportMissingTemplate("FactoryMisc", field);
  engine::Random& random = GetRuntime().GetRandom();
  const float yaw = random.Range(-180.0f, 180.0f);
  // Turned about the vertical axis only, so the mark keeps lying as its template does while
  // repeated marks look different.
  engine::GameObject& copy = GetScene().Instantiate(prefab, position, engine::Math::Euler(0, yaw, 0), parent);
  engine::Transform& t = copy.GetTransform();
  // Scales the copy's own size by up to 5 percent either way, keeping its proportions: a scale of
  // 2 ends between 1.9 and 2.1.
  t.SetLocalScale(t.GetLocalScale() * random.Range(0.95f, 1.05f));
  Created.emplace_back(&copy);
}

}  // namespace game
