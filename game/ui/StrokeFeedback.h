// What the player sees and hears around a stroke on the game view: the draw band (always
// visible, dimmer while a stroke cannot cast, pulsing once when a touch starts outside it),
// the fizzle (the trail greys and collapses, a soft sound, one light pulse) and its reason.
// Leans on the in-game screen's draw surface, the haptics, the sounds and the ghost finger.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shared/Manager.h"
#include "game/ui/StrokeAnswer.h"

namespace game {

class StrokeFeedback : public Manager<StrokeFeedback> {
 public:
  engine::Ref<engine::Image> imgBand;        // the visible draw band, over the draw area
  engine::Ref<engine::Text> txtReason;       // the fizzle's reason, shown for a moment
  engine::Ref<engine::Image> imgReasonBack;  // its backing, shown and faded with it; may be unset
  engine::Color BandColor{1, 1, 1, 0.08f};

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // Called by AnswerFizzle in the frame the stroke ends. Takes the trail's dots from the draw
  // surface while a level is played (they collapse, then go); at a level's finish they only
  // grey, since the trail stays until the screen resets.
  void Fizzle(eFizzle reason, eElementType shape);
  // One pulse of the band.
  void Pulse();
  // The text the player reads for a fizzle.
  static std::string ReasonText(eFizzle reason, eElementType shape);

 private:
  struct Collapsing {
    engine::Ref<engine::Transform> dot;
    engine::Vector2 from;
  };
  void WatchTouchesOutside();
  void ShowReason(bool shown);
  float mReasonBackAlpha = 0;

  std::vector<Collapsing> mCollapsing;
  engine::Vector2 mCollapseTo{0};
  float mCollapseTime = -1;
  float mReasonTime = -1;
  float mPulseTime = -1;
  bool mOutsidePress = false, mPressInBand = false;
};

}  // namespace game
