// A boss's health bar: a world-space canvas above the boss whose front image fills with the
// share of health left, turned each frame to the main camera. Leans on the UI image's fill.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class BossCanvas : public engine::Component {
 public:
  engine::Ref<engine::Image> imgFront;  // filled image showing the share of health left

  void Fields(engine::FieldVisitor& v) override;

  // Both fill the bar.
  void Initialize();
  void Reset();
  // Any ratio: the image keeps it within [0, 1], so a killing hit leaves it empty.
  void SetFill(float fillAmount);
  // Faces the way the main camera looks, with the camera's up; no camera, no turn.
  void Update() override;
};

}  // namespace game
