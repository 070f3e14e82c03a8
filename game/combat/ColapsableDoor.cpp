// Collapsible door: the fall and the stand-up.
#include "game/combat/ColapsableDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/combat/TouchSources.h"

namespace game {

// Turns the leaf between pitch 0, upright, and -90, fallen: an entry by the player's body drops
// it, and Reset raises it once the base has put the whole object back at its start pose.
void ColapsableDoor::Fields(engine::FieldVisitor& v) {
  DynamicEnv::Fields(v);
  v("Door", Door);
}

void ColapsableDoor::Reset() {
  DynamicEnv::Reset();
  StopAllSequences();
  SetLeaf(0);
}

bool ColapsableDoor::HearsTrigger(const engine::Collider& other) const { return IsPlayerBody(other.GetGameObject()); }

void ColapsableDoor::OnTriggerEnter(engine::Collider& other) {
  // The angle is set outright, not added, so a second entry while the leaf is down changes
  // nothing.
  if (IsPlayerBody(other.GetGameObject())) SetLeaf(-90);
}

void ColapsableDoor::SetLeaf(float pitchDegrees) {
  if (Door)
    Door->SetLocalRotation(engine::Math::Euler(pitchDegrees, 0, 0));
  else
    GetRuntime().GetLog().Write(GetGameObject().GetName() + ": ColapsableDoor has no Door leaf to turn");
}

}  // namespace game
