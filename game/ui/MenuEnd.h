// The end-of-level screen: level caption, success or failure banner and the picture of the
// reward being earned, which fills up after a win. Leans on the catalogue, the rewards and the
// panel switcher; both buttons run the reset cascade.
#pragma once

#include <string>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shared/Manager.h"
#include "game/shared/eElementType.h"

namespace game {

class MenuEnd : public Manager<MenuEnd> {
 public:
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::GameObject> BtnContuniue;
  engine::Ref<engine::GameObject> BtnHome;
  engine::Ref<engine::GameObject> BtnPractice;  // offered after a won tutorial level; may be left out
  engine::Ref<engine::GameObject> ObjSuccess;
  engine::Ref<engine::GameObject> ObjFail;
  engine::Ref<engine::GameObject> ObjProgressParent;
  engine::Ref<engine::Image> imgProgressBack;
  engine::Ref<engine::Image> imgProgressFront;  // its fill amount is the reward progress
  engine::Ref<engine::Text> txtProgressTitle;
  engine::Ref<engine::Text> txtProgress;
  // Optional. RETRY, beside HOME after a loss: HOME, then START on the next frame.
  engine::Ref<engine::GameObject> BtnRetry;
  // Optional. When a win finishes a reward: the element it unlocks and its shape being drawn.
  engine::Ref<engine::GameObject> ObjNewElement;
  engine::Ref<engine::Text> txtNewElement;
  engine::Ref<engine::Text> txtHowToCast;
  engine::Ref<engine::RectTransform> StrokeArea;  // anchored to a point; the shape is drawn in its size
  engine::Prefab PrfStrokeDot;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  // Shows panel 1 for the run that just ended, before a win raises the saved level. After a
  // win with a reward under way the picture fills and the continue button comes at the end.
  void Activate(bool isWin);
  void Reset() {}

  void OnClick_Home();
  void OnClick_Contunie();
  void OnClick_Retry();

  // The element the active reward unlocks, NONE when there is none or it unlocks no element.
  static eElementType NewElement();

  // "%" then the share as a whole percentage: 0.4 reads %40.
  static std::string ProgressText(float value);

 private:
  // 0.25 s, the fill rising at 1.0 per second of game time to `newProgress`, 0.5 s, then the
  // buttons and banners for `isWin`.
  engine::TimedSequence IEndAnim(bool isWin, float newProgress);
  void SetProgressShown(float value);
  void ShowNewElement(eElementType element);
  // Shows the shape whole, then draws it again and again, while the screen is up.
  engine::TimedSequence IDrawShape();
  std::vector<engine::Ref<engine::GameObject>> mStrokeDots;
};

}  // namespace game
