// End screen: caption, banners and reward picture by the outcome and the active reward.
#include "game/ui/MenuEnd.h"

#include <cmath>

#include "game/flow/GameStateManager.h"
#include "game/flow/MainLevelManager.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/RewardManager.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/InGameAudioControl.h"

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
}

void MenuEnd::Awake() {
  instance = this;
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
  StopAllCoroutines();  // a fill still running from an earlier end screen must not flip the buttons
  MainSceneMenuTransition::instance->Activate(1);
  if (txtLevel) txtLevel->SetText("LEVEL " + std::to_string(MainLevelManager::instance->ActiveLevelUncroppedIndex + 1));

  RewardManager& rewards = *RewardManager::instance;
  const bool hasProgress = rewards.IsHaveProgress();
  // Win with a reward under way: both buttons wait for the fill.
  SetShown(BtnContuniue, isWin && !hasProgress);
  SetShown(BtnHome, !isWin);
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
  if (isWin) StartCoroutine(IEndAnim(true, active.GetProgress()));
}

engine::Routine MenuEnd::IEndAnim(bool isWin, float newProgress) {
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
  co_await engine::WaitForSeconds(0.5f);
  SetShown(BtnContuniue, isWin);
  SetShown(BtnHome, !isWin);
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

}  // namespace game
