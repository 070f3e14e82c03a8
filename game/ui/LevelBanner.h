// The banner that says where the player is when a level starts: "LEVEL N", and on a boss
// level a boss line under it. It holds a moment, fades and hides; it never takes a touch.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/shared/eLevelType.h"

namespace game {

class LevelBanner : public engine::Component {
 public:
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Text> txtBoss;  // shown on boss levels only
  float HoldTime = 1.6f;              // game seconds at full strength
  float FadeTime = 0.5f;              // then this long to nothing

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  // Shows the banner for the level shown as `shownLevel`, restarting it if it is up.
  void Show(int shownLevel, eLevelType type);
  void Hide();

  // The boss line for a level kind; empty for a plain level.
  static const char* BossText(eLevelType type);

 private:
  engine::TimedSequence IShow();
  // Every graphic of the banner at `alpha` times the strength the scene gave it.
  void SetAlpha(float alpha);
  std::vector<std::pair<engine::Ref<engine::Graphic>, float>> mGraphics;
};

}  // namespace game
