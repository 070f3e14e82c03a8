// The level-set progress bar of the game view: a start number, a fill, markers, one of four
// backgrounds and an end icon (big boss, boss, power reward or the finish flag).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class UIProgressBar : public engine::Component {
 public:
  enum class eImageType : int { POWER_REWARD = 0, BOSS = 1, BIG_BOSS = 2, FINISH = 3 };

  std::vector<engine::Ref<engine::GameObject>> Points;     // markers; entries 0 to 2 are used
  std::vector<engine::Ref<engine::GameObject>> EndImages;  // 0 big boss, 1 boss, 2 power reward
  engine::Ref<engine::Text> txtStart;
  engine::Ref<engine::Image> imgProgress;  // its fill amount is the progress
  engine::Ref<engine::GameObject> imgFinish;
  engine::Ref<engine::GameObject> Length1;
  engine::Ref<engine::GameObject> Length3;
  engine::Ref<engine::GameObject> Length5;
  engine::Ref<engine::GameObject> Length10;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  // The bar's shape for a set of `length` levels: 1, 2 and 4 end in a reward or boss, -1 in
  // the finish flag (no boss ahead), anything else in the big boss.
  void Initialize(int length);
  void SetEndImageType(eImageType type);
  // The new base of the bar, 0..1.
  void SetProgress(float fillAmount);
  // The base plus one fifth of `offset` (clamped to 0..1): one level's share of a set of five.
  void SetProgressOffset(float offset);
  void SetStartText(int value);

 private:
  float ImageFillSetVal = 0;
};

}  // namespace game
