// Level banner: text set at the start of a level, held, faded over game time, then hidden.
#include "game/ui/LevelBanner.h"

#include <algorithm>
#include <string>

#include "game/ui/ScreenParts.h"

namespace game {

// Shows a level's text at full strength, then one timed sequence holds it, fades it and
// deactivates the object. Showing or hiding first stops a running sequence, so two never fade the
// same graphics.
void LevelBanner::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("txtLevel", txtLevel);
  v("txtBoss", txtBoss);
  v("HoldTime", HoldTime);
  v("FadeTime", FadeTime);
}

void LevelBanner::Awake() {
  ReportUnset(*this, "LevelBanner", {{"txtLevel", bool(txtLevel)}, {"txtBoss", bool(txtBoss)}});
  // The scene's alphas are read once, before a fade changes them; read later, a half-faded value
  // would pass for full strength.
  for (engine::Graphic* g : GetGameObject().GetComponentsInChildren<engine::Graphic>(true))
    mGraphics.emplace_back(g, g->GetColor().a);
}

const char* LevelBanner::BossText(eLevelType type) {
  switch (type) {
    case eLevelType::BOSS:
      return "BOSS FIGHT";
    case eLevelType::BIG_BOSS:
      return "BIG BOSS";
    default:
      return "";
  }
}

void LevelBanner::Show(int shownLevel, eLevelType type) {
  StopAllSequences();
  GetGameObject().SetActive(true);
  if (txtLevel) txtLevel->SetText("LEVEL " + std::to_string(shownLevel));
  if (txtBoss) {
    txtBoss->SetText(BossText(type));
    txtBoss->GetGameObject().SetActive(type != eLevelType::NORMAL);
  }
  SetAlpha(1);
  StartSequence(IShow());
}

void LevelBanner::Hide() {
  StopAllSequences();
  GetGameObject().SetActive(false);
}

void LevelBanner::SetAlpha(float alpha) {
  for (auto& [graphic, strength] : mGraphics) {
    if (!graphic) continue;
    engine::Color c = graphic->GetColor();
    // Scaling keeps the graphics' relative strengths: one set to 0.6 in the scene stands at 0.3
    // when alpha is 0.5.
    c.a = alpha * strength;
    graphic->SetColor(c);
  }
}

engine::TimedSequence LevelBanner::IShow() {
  co_await engine::WaitForSeconds(HoldTime);
  // With FadeTime 0.5, t = 0.25 gives alpha 0.5. A FadeTime of 0 skips the loop, so nothing is
  // divided by it.
  for (float t = 0; t < FadeTime; t += DeltaTime()) {
    SetAlpha(1 - t / FadeTime);
    co_await engine::NextFrame();
  }
  GetGameObject().SetActive(false);
}

}  // namespace game
