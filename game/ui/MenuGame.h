// The in-game screen: the main view with its buttons, the game view with the draw area, the
// tutorial hints and the progress bar. Filled in with the HUD and draw surface subsystems; for
// now it switches its views, its draw area and its hints.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/drawing/IMenuGameObserver.h"
#include "game/shared/eElementType.h"

namespace game {

class MenuGame : public engine::Component {
 public:
  static inline MenuGame* instance = nullptr;

  engine::Ref<engine::GameObject> ObjMain;
  engine::Ref<engine::GameObject> ObjGame;
  engine::Ref<engine::Transform> DrawArea;
  std::vector<engine::Ref<engine::GameObject>> Tutorials;  // EARTH, FIRE, WATER, ELECTRIC, AIR
  engine::Ref<IMenuGameObserver> mObserver;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override { Reset(); }
  void OnDestroy() override;

  // Back to the main view for the level the catalogue shows.
  void Reset();
  void Initialize() { Reset(); }
  void Activate();
  void SetTutorial(eElementType type);
  void DeactivateTutorial();
  void SetDrawArea(bool active);
  void ClearDraw() {}
  void SetOffsetOffProgress(float) {}

  void OnClick_Start();
  void OnClick_Settings();
  void OnClick_Levels();
  void OnClick_Restart();
};

}  // namespace game
