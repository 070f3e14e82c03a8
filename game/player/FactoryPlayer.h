// The player factory: spawns the player from its template before the first frame and again at
// every reset; ActivePlayer is always the one made last.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/player/BaseFactory.h"
#include "game/shared/Manager.h"

namespace game {

class PlayerController;

class FactoryPlayer : public Manager<FactoryPlayer, BaseFactory> {
 public:
  engine::Prefab PrfPlayer;
  engine::Ref<PlayerController> ActivePlayer;

  void Fields(engine::FieldVisitor& v) override;
  // After the camera rig's start (execution order), so the first player keeps the camera.
  void Start() override;
  // The old player goes at the end of the frame; the new one exists when this returns.
  void Reset() override;

  // A set-up player at `pos`, facing world forward; null when the template is unset.
  engine::GameObject* CreatePlayer(const engine::Vector3& pos);

 private:
  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
