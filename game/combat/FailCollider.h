// The player's hit volume: a living enemy or an enemy's element entering it loses the level.
// Sits in the player's template; leans on the player controller's fail path.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FailCollider : public engine::Component {
 public:
  // Dead bodies sliding in and the player's own elements are ignored.
  void OnTriggerEnter(engine::Collider& other) override;
  bool HearsTrigger(const engine::Collider& other) const override;
  // The nearest player above ends the level as lost; every call asks again, the level takes
  // only the first.
  void Fail();

 private:
  // One log line naming what reached the player ("fail: enemy reached" or "fail: bender hit"),
  // for whoever measures why levels are lost; only while the level is still being played.
  void FailBy(const char* cause);
};

}  // namespace game
