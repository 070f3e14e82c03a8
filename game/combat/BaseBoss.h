// The base of every boss: an enemy with a health bar floating above it, hidden until its
// stage is fought and kept through its death until the reset. Leans on BaseAi and BossCanvas.
#pragma once

#include "game/combat/BaseAi.h"
#include "game/combat/BossCanvas.h"

namespace game {

class BaseBoss : public BaseAi {
 public:
  engine::Ref<BossCanvas> mCanvas;  // the bar, a child of the boss
  float MovementSpeed = 1.5f;

  void Fields(engine::FieldVisitor& v) override;
  void Initialize() override;
  void ActivateAi() override;
  void Reset() override;
  // Dies as any enemy, then falls free on every axis.
  void OnDie(eElementType lastHitElementType) override;

 protected:
  void ShowBar(bool shown);
  // The bar follows the share of the starting health left.
  void FillBar();
  engine::TimedSequence ILogic() { return IApproach(MovementSpeed); }
};

}  // namespace game
