// Brings a panel in softly. After a loss it first holds the panel clear for a moment, so the
// strike that lost (its red edge and shake) is seen before the end screen covers the view.
// Only the alpha of the panel's pictures and texts changes: buttons work from the first frame.
// Leans on the scene's screen effects.
#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

namespace game {

class PanelFade : public engine::Component {
 public:
  float HoldSeconds = 0.55f;  // while the loss's vignette shows
  float FadeSeconds = 0.25f;

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply(float k);
  struct Part {
    engine::Ref<engine::Graphic> graphic;
    float alpha;
  };
  std::vector<Part> mParts;
  float mTime = 0, mHold = 0;
  bool mFading = false;
};

}  // namespace game
