// The in-game screen's draw surface: samples the first touch into a dot trail on the draw area
// and hands the finished stroke to the observer. Leans on the UI's press/release and the haptics.
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/drawing/DotTrail.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/MenuGame.h"
#include "game/ui/StrokeAnswer.h"
#include "game/ui/Utility.h"

namespace game {

namespace {
// A trail drawn while a stroke cannot cast shows it before the finger lifts.
constexpr float kDimmedAlpha = 0.3f;
}  // namespace

void MenuGame::FieldsDrawSurface(engine::FieldVisitor& v) {
  v("DrawArea", DrawArea);
  v("PrfUIDrawElement", PrfUIDrawElement);
}

void MenuGame::OnDown_Draw() {
  // Handled in every state; LastCreatedPos stays where the last stroke left it.
  IsTouchDown = true;
  mAnswerOwed = GameStateManager::GAME_STATE != GameState::MENU;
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
  const bool dimmed = !IsReadyToCast();
  for (const engine::Vector2& at : dots) {
    // Screen pixels are world coordinates on the screen canvas; the rect keeps the dot there.
    engine::GameObject& dot =
        GetScene().Instantiate(PrfUIDrawElement, engine::Vector3(at, 0.0f), engine::Math::Identity, parent);
    DrawedDots.emplace_back(&dot.GetTransform());
    if (dimmed)
      if (auto* image = dot.GetComponent<engine::Image>()) {
        engine::Color c = image->GetColor();
        c.a *= kDimmedAlpha;
        image->SetColor(c);
      }
  }
}

void MenuGame::OnUp_Draw() {
  const bool owed = std::exchange(mAnswerOwed, false);
  if (GameStateManager::GAME_STATE == GameState::FINISHING) {
    // The trail stays until the screen resets; the stroke still hears that the level is over.
    if (owed) AnswerFizzle(GetRuntime(), eFizzle::NOT_NOW);
    return;
  }
  IsTouchDown = false;
  // A tap makes no shape; the observer hears only strokes (and answers them).
  if (owed && (!mObserver || DrawPoints.size() <= 1))
    AnswerFizzle(GetRuntime(), DrawPoints.size() <= 1 ? eFizzle::NOT_RECOGNISED : eFizzle::NOT_NOW);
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

void MenuGame::OnDisable() {
  if (std::exchange(mAnswerOwed, false) && IsTouchDown && !GetScene().IsTearingDown())
    AnswerFizzle(GetRuntime(), eFizzle::NOT_NOW);
}

bool MenuGame::IsReadyToCast() const {
  if (DrawArea && !DrawArea->GetGameObject().IsActiveInHierarchy()) return false;
  return !mObserver || mObserver->CanCastNow();
}

void MenuGame::ClearDraw() {
  // Newest first: each dot then leaves the end of the draw area's list of children.
  for (auto it = DrawedDots.rbegin(); it != DrawedDots.rend(); ++it)
    if (*it) GetScene().Destroy((*it)->GetGameObject());
  DrawedDots.clear();
  DrawPoints.clear();
}

}  // namespace game
