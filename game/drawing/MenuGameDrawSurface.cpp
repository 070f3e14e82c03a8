// The in-game screen's draw surface: samples the first touch into a dot trail on the draw area
// and hands the finished stroke to the observer. Leans on the UI's press/release and the haptics.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/drawing/DotTrail.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/MenuGame.h"
#include "game/ui/Utility.h"

namespace game {

void MenuGame::FieldsDrawSurface(engine::FieldVisitor& v) {
  v("DrawArea", DrawArea);
  v("PrfUIDrawElement", PrfUIDrawElement);
}

void MenuGame::OnDown_Draw() {
  // Handled in every state; LastCreatedPos stays where the last stroke left it.
  IsTouchDown = true;
  if (mObserver) mObserver->OnDrawStart();
}

void MenuGame::Update() {
  if (GameStateManager::GAME_STATE != GameState::GAME || !IsTouchDown) return;
  const engine::Input& input = GetRuntime().GetInput();
  if (input.TouchCount() == 0) return;
  const engine::Vector2 p = input.GetTouch(0).position;
  if (!DotTrail::IsNewSample(LastCreatedPos, p)) return;
  if (mObserver) {
    mObserver->OnDrawing(engine::Math::Normalized(p - LastCreatedPos));
    DrawPoints.push_back(p);
    Utility::instance->Haptic(1, false);
    if (DrawPoints.size() >= 2) Draw(DrawPoints[DrawPoints.size() - 2], DrawPoints.back());
  }
  // Follows the finger even with nobody listening, so a later observer starts from here.
  LastCreatedPos = p;
}

void MenuGame::Draw(engine::Vector2 source, engine::Vector2 dest) {
  const std::vector<engine::Vector2> dots = DotTrail::DotsBetween(source, dest);
  if (dots.empty()) return;
  engine::Transform* parent = &*DrawArea;
  for (const engine::Vector2& at : dots) {
    // Screen pixels are world coordinates on the screen canvas; the rect keeps the dot there.
    engine::GameObject& dot =
        GetScene().Instantiate(PrfUIDrawElement, engine::Vector3(at, 0.0f), engine::Math::Identity, parent);
    DrawedDots.emplace_back(&dot.GetTransform());
  }
}

void MenuGame::OnUp_Draw() {
  if (GameStateManager::GAME_STATE == GameState::FINISHING) return;
  IsTouchDown = false;
  if (mObserver && DrawPoints.size() > 1) {
    // The trail, not the raw samples, in the draw area's own frame.
    std::vector<engine::Vector2> drawed;
    drawed.reserve(DrawedDots.size());
    for (const auto& dot : DrawedDots)
      if (dot) drawed.emplace_back(dot->GetLocalPosition());
    mObserver->OnDrawEnd(std::move(drawed));
  }
  ClearDraw();
}

void MenuGame::SetObserver(engine::Ref<IMenuGameObserver> observer) { mObserver = std::move(observer); }

void MenuGame::SetDrawArea(bool active) {
  if (DrawArea) DrawArea->GetGameObject().SetActive(active);
}

void MenuGame::ClearDraw() {
  for (const auto& dot : DrawedDots)
    if (dot) GetScene().Destroy(dot->GetGameObject());
  DrawedDots.clear();
  DrawPoints.clear();
}

}  // namespace game
