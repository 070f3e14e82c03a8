// The player factory: spawns the player from its template before the first frame and again at
// every reset; ActivePlayer is always the one made last.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/player/BaseFactory.h"

namespace game {

class PlayerController;

class FactoryPlayer : public BaseFactory {
 public:
  static inline FactoryPlayer* instance = nullptr;

  engine::Prefab PrfPlayer;
  engine::Ref<PlayerController> ActivePlayer;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  // After the camera rig's start (execution order), so the first player keeps the camera.
  void Start() override;
  void OnDestroy() override;
  // The old player goes at the end of the frame; the new one exists when this returns.
  void Reset() override;

  // A set-up player at `pos`, facing world forward; null when the template is unset.
  engine::GameObject* CreatePlayer(const engine::Vector3& pos);

 private:
  std::vector<engine::Ref<engine::GameObject>> Created;
};

}  // namespace game
