// Holds and fades a panel's graphics by their alpha, putting each one's own alpha back after.
#include "game/ui/PanelFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ScreenEffects.h"

namespace game {

// Fades a panel in whenever it is enabled, by scaling the alpha of the graphics under it. OnEnable
// records each alpha and applies 0, then Update raises the factor to 1 after an optional hold.
void PanelFade::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("HoldSeconds", HoldSeconds);
  v("FadeSeconds", FadeSeconds);
}

void PanelFade::OnEnable() {
  mParts.clear();
  for (engine::Graphic* g : GetGameObject().GetComponentsInChildren<engine::Graphic>(true))
    mParts.push_back({engine::Ref<engine::Graphic>(g), g->GetColor().a});
  const auto* effects = GetScene().FindSystem<engine::ScreenEffects>();
  mHold = effects && effects->VignetteRemaining() > 0 ? HoldSeconds : 0;
  mTime = 0;
  mFading = true;
  Apply(0);
}

void PanelFade::OnDisable() {
  // A fade cut short must restore the alphas, because the next OnEnable records what it finds: 0.8
  // left at half fade would be recorded as 0.4.
  if (mFading) Apply(1);
  mFading = false;
}

void PanelFade::Apply(float k) {
  for (Part& p : mParts)
    if (engine::Graphic* g = p.graphic.Get()) {
      engine::Color c = g->GetColor();
      c.a = p.alpha * k;
      g->SetColor(c);
    }
}

void PanelFade::Update() {
  if (!mFading) return;
  mTime += DeltaTime();
  // With a hold of 0.5 and a fade of 0.25, time 0.625 gives 0.5; during the hold the negative
  // value clamps to 0. A FadeSeconds of 0 gives 1 at once, hold included.
  const float k = FadeSeconds > 0 ? std::clamp((mTime - mHold) / FadeSeconds, 0.0f, 1.0f) : 1.0f;
  Apply(k);
  if (k >= 1) mFading = false;
}

}  // namespace game
