// Progress bar layouts by set length and its fill; leans on the engine's UI image and text.
#include "game/ui/UIProgressBar.h"

#include <algorithm>
#include <string>

#include "game/ui/ScreenParts.h"

namespace game {

// Shows a set of levels as a background with a matching end icon, plus a fill made of a stored
// base and a temporary offset. Initialize chooses the layout and hides the others, so it can be
// called again for a new set. SetProgress stores the base and SetProgressOffset draws on top of
// it, so the base has to be set first. References missing from the scene are reported in Awake and
// skipped afterwards.
void UIProgressBar::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("Points", Points);
  v("EndImages", EndImages);
  v("txtStart", txtStart);
  v("imgProgress", imgProgress);
  v("imgFinish", imgFinish);
  v("Length1", Length1);
  v("Length3", Length3);
  v("Length5", Length5);
  v("Length10", Length10);
}

void UIProgressBar::Awake() {
  ReportUnset(*this, "UIProgressBar",
              {{"txtStart", bool(txtStart)},
               {"imgProgress", bool(imgProgress)},
               {"imgFinish", bool(imgFinish)},
               {"Length1", bool(Length1)},
               {"Length3", bool(Length3)},
               {"Length5", bool(Length5)},
               {"Length10", bool(Length10)},
               {"Points (3 entries)", Points.size() >= 3},
               {"EndImages (3 entries)", EndImages.size() >= 3}});
}

void UIProgressBar::Initialize(int length) {
  SetShown(Length1, false);
  SetShown(Length3, false);
  SetShown(Length5, false);
  SetShown(Length10, false);

  const engine::Ref<engine::GameObject>* background = nullptr;
  bool middlePoint = false;
  bool lastPoint = true;
  bool finish = false;
  // Lengths match exact values, not ranges: 3 or 5 falls to the default and gets Length10 with the
  // middle marker. A length of 2 shows Length3, and 4 shows Length5. With -1 the background stays
  // null, so all four remain hidden.
  switch (length) {
    case 1:
      background = &Length1;
      SetEndImageType(eImageType::POWER_REWARD);
      break;
    case 2:
      background = &Length3;
      SetEndImageType(eImageType::POWER_REWARD);
      break;
    case 4:
      background = &Length5;
      SetEndImageType(eImageType::BOSS);
      break;
    case -1:
      // No boss ahead: the bar runs to the flag and keeps its end icon.
      lastPoint = false;
      finish = true;
      break;
    default:
      background = &Length10;
      middlePoint = true;
      SetEndImageType(eImageType::BIG_BOSS);
      break;
  }
  SetShown(Points, 0, true);
  SetShown(Points, 1, middlePoint);
  SetShown(Points, 2, lastPoint);
  // Written on every call, so a flag left on by an earlier -1 is hidden again.
  SetShown(imgFinish, finish);
  if (background) SetShown(*background, true);
}

// Leaves at most one end icon visible by hiding them all first. The finish flag is only turned on
// here; hiding it is left to Initialize.
void UIProgressBar::SetEndImageType(eImageType type) {
  for (auto& image : EndImages) SetShown(image, false);
  switch (type) {
    case eImageType::POWER_REWARD:
      SetShown(EndImages, 2, true);
      break;
    case eImageType::BOSS:
      SetShown(EndImages, 1, true);
      break;
    case eImageType::BIG_BOSS:
      SetShown(EndImages, 0, true);
      break;
    default:
      SetShown(imgFinish, true);
      break;
  }
}

void UIProgressBar::SetProgress(float fillAmount) {
  ImageFillSetVal = fillAmount;
  if (imgProgress) imgProgress->SetFillAmount(fillAmount);
}

void UIProgressBar::SetProgressOffset(float offset) {
  offset = std::clamp(offset, 0.0f, 1.0f);
  // The base is not changed, so repeated calls do not add up: base 0.4 with offset 0.5 draws 0.5,
  // and a later offset of 1 draws 0.6.
  if (imgProgress) imgProgress->SetFillAmount(offset / 5.0f + ImageFillSetVal);
}

void UIProgressBar::SetStartText(int value) {
  if (txtStart) txtStart->SetText(std::to_string(value));
}

}  // namespace game
