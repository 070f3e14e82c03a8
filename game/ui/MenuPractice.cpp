// The practice screen: a round of strokes for the owned elements, each classified as in a fight,
// kept as the player's own template when it cast its element or nothing.
#include "game/ui/MenuPractice.h"

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/drawing/DotTrail.h"
#include "game/drawing/ElementShapes.h"
#include "game/drawing/GestureManager.h"
#include "game/drawing/GestureResult.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/RewardManager.h"
#include "game/ui/ScreenParts.h"

namespace game {

namespace {

// Runs a practice round as a queue of elements, mAsk, with mNext as the position in it. Open fills
// the queue and shows the panel; OnDown_Draw, Update and OnUp_Draw gather a trail between press
// and release, and OnStroke has it classified. The position moves on only when the stroke cast the
// asked element or nothing. Classifying and keeping go through GestureManager, so without it a
// round is shown but does not advance.
std::string ShapeWord(eElementType e) { return "A " + std::string(ShapeName(e)); }

// The enumerator's value is the index into the name table, so it has to be one the table covers.
std::string ElementWord(eElementType e) {
  return std::string(engine::EnumNames<eElementType>::names[static_cast<int>(e)]);
}

// An unset text is skipped, so callers need no test of their own.
void Say(const engine::Ref<engine::Text>& text, std::string what) {
  if (text) text->SetText(std::move(what));
}

}  // namespace

void MenuPractice::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("DrawArea", DrawArea);
  v("PrfUIDrawElement", PrfUIDrawElement);
  v("txtPrompt", txtPrompt);
  v("txtResult", txtResult);
  v("txtKept", txtKept);
  v("BackPanel", BackPanel);
}

void MenuPractice::Awake() {
  Manager::Awake();
  ReportUnset(*this, "MenuPractice",
              {{"DrawArea", bool(DrawArea)}, {"txtPrompt", bool(txtPrompt)}, {"txtResult", bool(txtResult)}});
}

std::vector<eElementType> MenuPractice::OwnedElements() {
  // Earth is always owned; each finished reward unlocks its element.
  std::vector<eElementType> owned{eElementType::EARTH};
  if (!RewardManager::instance) return owned;
  const auto& rewards = RewardManager::instance->RewardsItems;
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    const eElementType e = RewardManager::ElementOf(static_cast<int>(i));
    // A reward that unlocks no element is left out, which keeps NONE out of the round; Asked uses
    // NONE to mean that the round is over.
    if (e != eElementType::NONE && rewards[i].isFinished()) owned.push_back(e);
  }
  return owned;
}

void MenuPractice::Open(int backPanel) {
  BackPanel = backPanel;
  mAsk.clear();
  for (eElementType e : OwnedElements())
    for (int i = 0; i < kStrokesPerElement; ++i) mAsk.push_back(e);
  mNext = 0;
  // Forgets a press still held from before, so its release does not count as a stroke of the new
  // round.
  mTouchDown = false;
  mTrail.clear();
  ClearDots();
  if (MainSceneMenuTransition::instance) MainSceneMenuTransition::instance->Activate(kPanel);
  Say(txtResult, "");
  ShowPrompt();
  ShowKept();
}

eElementType MenuPractice::Asked() const { return IsDone() ? eElementType::NONE : mAsk[mNext]; }

void MenuPractice::ShowPrompt() {
  if (IsDone()) {
    Say(txtPrompt, "ALL DONE: YOUR STROKES ARE KEPT");
    return;
  }
  // How many of this element's strokes have been asked already in the round.
  int nth = 1, of = 0;
  // Counts over the whole queue. With EARTH three times, FIRE three times and mNext at 4, `of`
  // ends at 3 and only index 3 lies before the position, so the prompt reads 2/3.
  for (std::size_t i = 0; i < mAsk.size(); ++i) {
    if (mAsk[i] != mAsk[mNext]) continue;
    ++of;
    if (i < mNext) ++nth;
  }
  Say(txtPrompt, "DRAW " + ShapeWord(Asked()) + " FOR " + ElementWord(Asked()) + "  " + std::to_string(nth) + "/" +
                     std::to_string(of));
}

void MenuPractice::ShowKept() {
  const std::size_t kept = GestureManager::instance ? GestureManager::instance->PlayerStrokeCount() : 0;
  Say(txtKept, std::to_string(kept) + " OF YOUR STROKES KEPT");
}

void MenuPractice::OnDown_Draw() {
  mTouchDown = true;
  mTrail.clear();
  ClearDots();
  const engine::Input& input = GetRuntime().GetInput();
  // Sampling is measured from the press point, so the first dots appear once the finger has moved
  // far enough from it.
  if (input.TouchCount() > 0) mLast = input.GetTouch(0).position;
}

void MenuPractice::Update() {
  if (!mTouchDown) return;
  const engine::Input& input = GetRuntime().GetInput();
  if (input.TouchCount() == 0) return;
  const engine::Vector2 p = input.GetTouch(0).position;
  if (!DotTrail::IsNewSample(mLast, p)) return;
  for (const engine::Vector2& at : DotTrail::DotsBetween(mLast, p)) {
    // The point is recorded even when no dot can be drawn, so classifying does not depend on
    // DrawArea or the prefab.
    mTrail.push_back(at);
    if (DrawArea && PrfUIDrawElement)
      mDots.emplace_back(
          &GetScene().Instantiate(PrfUIDrawElement, engine::Vector3(at, 0.0f), engine::Math::Identity, &*DrawArea));
  }
  // Reached only for an accepted sample, so small moves add up until the finger is far enough from
  // mLast.
  mLast = p;
}

void MenuPractice::OnUp_Draw() {
  if (!mTouchDown) return;
  mTouchDown = false;
  // A tap leaves fewer than two points and is dropped without a result; the prompt stays as it is.
  if (mTrail.size() > 1) OnStroke(mTrail);
}

void MenuPractice::OnStroke(const std::vector<engine::Vector2>& trail) {
  if (IsDone() || !GestureManager::instance) return;
  const eElementType asked = Asked();
  const GestureResult result = GestureManager::instance->Check(trail);
  const eElementType cast = ElementFor(result);
  char score[16];
  std::snprintf(score, sizeof score, "%.2f", static_cast<double>(result.Score));
  // Returning before mNext moves keeps the same element asked.
  if (cast != asked && cast != eElementType::NONE) {
    Say(txtResult, "THAT CAST " + ElementWord(cast) + ": TRY " + ShapeWord(asked) + " AGAIN");
    return;
  }
  // Filed under the asked element even when nothing was cast, so a shape not recognised yet can
  // become a template for it.
  const bool kept = GestureManager::instance->KeepPlayerStroke(std::string(TemplateNameFor(asked)), trail);
  std::string said =
      cast == asked ? ElementWord(asked) + " CAST (" + score + ")" : std::string("NOTHING CAST (") + score + ")";
  said += kept ? ", STROKE KEPT" : ", COULD NOT KEEP IT";
  Say(txtResult, said);
  // Moves on even when the stroke could not be kept, so a failed save does not hold up the round.
  ++mNext;
  ShowPrompt();
  ShowKept();
}

void MenuPractice::OnClick_Forget() {
  InGameAudioControl::Cue("button");
  if (!GestureManager::instance) return;
  Say(txtResult, GestureManager::instance->ForgetPlayerStrokes() ? "YOUR STROKES ARE FORGOTTEN"
                                                                 : "SOME STROKES COULD NOT BE FORGOTTEN");
  // Asks for the count again instead of assuming zero, since forgetting may succeed only in part.
  ShowKept();
}

void MenuPractice::OnClick_Back() {
  InGameAudioControl::Cue("button");
  // Stops Update from sampling, and makes OnUp_Draw ignore a release that comes after leaving.
  mTouchDown = false;
  ClearDots();
  if (MainSceneMenuTransition::instance) MainSceneMenuTransition::instance->Activate(BackPanel);
}

void MenuPractice::OnClick_Practice() {
  InGameAudioControl::Cue("button");
  Open(2);
}

void MenuPractice::OnClick_PracticeAfterLevel() {
  InGameAudioControl::Cue("button");
  Open(1);
}

void MenuPractice::ClearDots() {
  for (const auto& dot : mDots)
    if (dot) GetScene().Destroy(*dot);
  mDots.clear();
}

}  // namespace game
