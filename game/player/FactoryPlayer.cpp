// Player factory: spawn, set up, remember; everything it made goes at reset.
#include "game/player/FactoryPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/player/PlayerController.h"

namespace game {

// Keeps one player in play by instantiating PrfPlayer at the origin, on Start and again on Reset.
// Both go through CreatePlayer, which records the object in Created for the next reset and
// publishes its controller in ActivePlayer.
void FactoryPlayer::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("PrfPlayer", PrfPlayer);
}

void FactoryPlayer::Start() { CreatePlayer(engine::Vector3(0)); }

void FactoryPlayer::Reset() {
  // Clearing comes first: a player made before this call would be in Created too and go with the
  // old one.
  DestroyCreated(Created);
  CreatePlayer(engine::Vector3(0));
}

engine::GameObject* FactoryPlayer::CreatePlayer(const engine::Vector3& pos) {
  if (!PrfPlayer) {
    ReportMissingTemplate("FactoryPlayer", "PrfPlayer");
    return nullptr;
  }
  engine::GameObject& copy = GetScene().Instantiate(PrfPlayer, pos, engine::Math::Identity);
  // Recorded before the controller check, so a copy without a PlayerController is still cleared at
  // reset.
  Created.emplace_back(&copy);
  PlayerController* player = copy.GetComponent<PlayerController>();
  if (!player) {
    GetRuntime().GetLog().Write("FactoryPlayer: template '" + PrfPlayer.GetName() +
                                "' has no PlayerController on its root; there is no player");
    return &copy;
  }
  player->Initialize();
  ActivePlayer = player;
  return &copy;
}

}  // namespace game
