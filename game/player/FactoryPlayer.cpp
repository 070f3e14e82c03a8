// Player factory: spawn, set up, remember; everything it made goes at reset.
#include "game/player/FactoryPlayer.h"

#include "engine/core/Scene.h"
#include "game/player/PlayerController.h"

namespace game {

void FactoryPlayer::Fields(engine::FieldVisitor& v) {
  BaseFactory::Fields(v);
  v("PrfPlayer", PrfPlayer);
}

void FactoryPlayer::Awake() { instance = GetComponent<FactoryPlayer>(); }

void FactoryPlayer::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FactoryPlayer::Start() { CreatePlayer(engine::Vector3(0)); }

void FactoryPlayer::Reset() {
  for (auto& object : Created)
    if (object) GetScene().Destroy(*object);
  Created.clear();
  CreatePlayer(engine::Vector3(0));
}

engine::GameObject& FactoryPlayer::CreatePlayer(const engine::Vector3& pos) {
  engine::GameObject& copy = GetScene().Instantiate(PrfPlayer, pos, engine::Math::Identity);
  PlayerController* player = copy.GetComponent<PlayerController>();
  player->Initialize();
  ActivePlayer = player;
  Created.emplace_back(&copy);
  return copy;
}

}  // namespace game
