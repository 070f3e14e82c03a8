// End screen: caption, banners and reward picture by the outcome and the active reward.
#include "game/ui/MenuEnd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "game/drawing/ElementShapes.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/MenuGame.h"
#include "game/ui/RewardManager.h"
#include "game/ui/ScreenParts.h"

namespace game {

void MenuEnd::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("txtLevel", txtLevel);
  v("BtnContuniue", BtnContuniue);
  v("BtnHome", BtnHome);
  v("BtnPractice", BtnPractice);
  v("ObjSuccess", ObjSuccess);
  v("ObjFail", ObjFail);
  v("ObjProgressParent", ObjProgressParent);
  v("imgProgressBack", imgProgressBack);
  v("imgProgressFront", imgProgressFront);
  v("txtProgressTitle", txtProgressTitle);
  v("txtProgress", txtProgress);
  v("BtnRetry", BtnRetry);
  v("ObjNewElement", ObjNewElement);
  v("txtNewElement", txtNewElement);
  v("txtHowToCast", txtHowToCast);
  v("StrokeArea", StrokeArea);
  v("PrfStrokeDot", PrfStrokeDot);
}

void MenuEnd::Awake() {
  Manager::Awake();
  ReportUnset(*this, "MenuEnd",
              {{"txtLevel", bool(txtLevel)},
               {"BtnContuniue", bool(BtnContuniue)},
               {"BtnHome", bool(BtnHome)},
               {"ObjSuccess", bool(ObjSuccess)},
               {"ObjFail", bool(ObjFail)},
               {"ObjProgressParent", bool(ObjProgressParent)},
               {"imgProgressBack", bool(imgProgressBack)},
               {"imgProgressFront", bool(imgProgressFront)},
               {"txtProgressTitle", bool(txtProgressTitle)},
               {"txtProgress", bool(txtProgress)}});
}

std::string MenuEnd::ProgressText(float value) {
  // Whole percent, halves away from zero; a share just under zero reads 0, not -0.
  const long percent = std::lround(value * 100.0f);
  return "%" + std::to_string(percent);
}

void MenuEnd::SetProgressShown(float value) {
  if (imgProgressFront) imgProgressFront->SetFillAmount(value);
  if (txtProgress) txtProgress->SetText(ProgressText(value));
}

void MenuEnd::Activate(bool isWin) {
  StopAllSequences();  // a fill still running from an earlier end screen must not flip the buttons
  MainSceneMenuTransition::instance->Activate(1);
  if (txtLevel) txtLevel->SetText("LEVEL " + std::to_string(MainLevelManager::instance->ActiveLevelUncroppedIndex + 1));

  RewardManager& rewards = *RewardManager::instance;
  const bool hasProgress = rewards.IsHaveProgress();
  // Win with a reward under way: both buttons wait for the fill.
  SetShown(BtnContuniue, isWin && !hasProgress);
  SetShown(BtnHome, !isWin);
  SetShown(BtnRetry, !isWin);
  SetShown(ObjNewElement, false);
  SetShown(ObjSuccess, isWin);
  SetShown(ObjFail, !isWin);
  // A tutorial level just taught a shape: the player may practise it into their own templates.
  SetShown(BtnPractice, isWin && MainLevelManager::instance->ActiveTutorial != eElementType::NONE);
  SetShown(ObjProgressParent, hasProgress);
  if (!hasProgress) return;

  const RewardItem& active = *rewards.ActiveProgress;
  if (txtProgressTitle) txtProgressTitle->SetText(rewards.GetCurrentProgressTitle());
  if (imgProgressFront) imgProgressFront->SetSprite(active.Icon);
  if (imgProgressBack) imgProgressBack->SetSprite(active.Icon);
  SetProgressShown(active.GetOldProgress());
  if (isWin) StartSequence(IEndAnim(true, active.GetProgress()));
}

engine::TimedSequence MenuEnd::IEndAnim(bool isWin, float newProgress) {
  co_await engine::WaitForSeconds(0.25f);
  auto fill = [this] { return imgProgressFront ? imgProgressFront->GetFillAmount() : 1.0f; };
  while (fill() < newProgress) {
    const float f = fill() + DeltaTime();
    if (f >= newProgress) {
      SetProgressShown(newProgress);
      break;
    }
    SetProgressShown(f);
    co_await engine::NextFrame();
  }
  // The win that fills a reward: the player has a new element and is shown how to cast it.
  if (isWin && newProgress >= 1.0f) ShowNewElement(NewElement());
  co_await engine::WaitForSeconds(0.5f);
  SetShown(BtnContuniue, isWin);
  SetShown(BtnHome, !isWin);
  SetShown(BtnRetry, !isWin);
  SetShown(ObjSuccess, isWin);
  SetShown(ObjFail, !isWin);
  co_await engine::NextFrame();
}

void MenuEnd::OnClick_Home() {
  InGameAudioControl::Cue("button");
  GameStateManager::instance->Reset();
}
void MenuEnd::OnClick_Contunie() {
  InGameAudioControl::Cue("button");
  GameStateManager::instance->Reset();
}

void MenuEnd::OnClick_Retry() {
  OnClick_Home();
  if (MenuGame::instance) MenuGame::instance->StartAfterReset();
}

eElementType MenuEnd::NewElement() {
  const RewardManager& rewards = *RewardManager::instance;
  if (!rewards.ActiveProgress) return eElementType::NONE;
  return RewardManager::ElementOf(static_cast<int>(rewards.ActiveProgress - rewards.RewardsItems.data()));
}

void MenuEnd::ShowNewElement(eElementType element) {
  if (!ObjNewElement || element == eElementType::NONE) return;
  SetShown(ObjNewElement, true);
  SetShown(BtnPractice, false);  // the new element's picture takes its place
  if (txtNewElement) txtNewElement->SetText("NEW ELEMENT: " + RewardManager::instance->GetCurrentProgressTitle());
  if (txtHowToCast) txtHowToCast->SetText("DRAW A " + std::string(ShapeName(element)) + " TO CAST IT");

  for (auto& dot : mStrokeDots)
    if (dot) GetScene().Destroy(*dot);
  mStrokeDots.clear();
  if (!StrokeArea || !PrfStrokeDot) return;
  // Dots every few units along the outline, as the trail of a finger lies on the draw area.
  // Its size as set: the rect has just come into view and is laid out only at the next frame.
  const engine::Vector2 box = StrokeArea->GetSizeDelta();
  const std::vector<engine::Vector2> outline = ShapeOutline(element, box.x * 0.9f, box.y * 0.9f, true);
  constexpr float kSpacing = 16;
  float next = 0;  // along the current segment, where the next dot goes
  for (std::size_t i = 1; i < outline.size(); ++i) {
    const engine::Vector2 a = outline[i - 1], b = outline[i];
    const float length = engine::Math::Distance(a, b);
    for (; next < length; next += kSpacing) {
      engine::GameObject& dot = GetScene().Instantiate(PrfStrokeDot, engine::Vector3(0), engine::Math::Identity,
                                                       &StrokeArea->GetGameObject().GetTransform());
      if (auto* rect = dot.GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(a + (b - a) * (next / length));
        rect->SetSizeDelta(engine::Vector2(26));
      }
      dot.SetActive(false);
      mStrokeDots.emplace_back(&dot);
    }
    next -= length;
  }
  StartSequence(IDrawShape());
}

engine::TimedSequence MenuEnd::IDrawShape() {
  constexpr float kDrawTime = 1.0f, kHoldTime = 1.2f;
  // Whole at once, so a player who taps on at once has seen it; then drawn again and again.
  for (auto& dot : mStrokeDots)
    if (dot) dot->SetActive(true);
  co_await engine::WaitForSeconds(kHoldTime);
  while (!mStrokeDots.empty()) {
    for (auto& dot : mStrokeDots)
      if (dot) dot->SetActive(false);
    float t = 0;
    std::size_t shown = 0;
    while (shown < mStrokeDots.size()) {
      t += DeltaTime();
      const auto due = std::min(mStrokeDots.size(),
                                static_cast<std::size_t>(static_cast<float>(mStrokeDots.size()) * t / kDrawTime));
      for (; shown < due; ++shown)
        if (mStrokeDots[shown]) mStrokeDots[shown]->SetActive(true);
      co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(kHoldTime);
  }
}

}  // namespace game
