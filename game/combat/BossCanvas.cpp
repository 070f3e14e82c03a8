// Boss health bar: fill and the turn to the camera.
#include "game/combat/BossCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace game {

// Shows a fill amount on the front image and turns the bar each frame to match the main camera;
// Initialize and Reset both start it full.
void BossCanvas::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("imgFront", imgFront);
}

void BossCanvas::Initialize() { SetFill(1); }

void BossCanvas::Reset() { SetFill(1); }

void BossCanvas::SetFill(float fillAmount) {
  if (imgFront)
    imgFront->SetFillAmount(fillAmount);
  else
    GetRuntime().GetLog().Write(GetGameObject().GetName() + ": BossCanvas has no imgFront; the bar shows nothing");
}

void BossCanvas::Update() {
  engine::Camera* camera = engine::Camera::Main(GetScene());
  if (!camera) return;
  const engine::Quaternion view = camera->GetTransform().GetRotation();
  engine::Transform& t = GetTransform();
  // Looks along the camera's view direction, not at the camera's position, so the bar stays
  // parallel to the screen even near its edges.
  t.LookAt(t.GetPosition() + view * engine::Math::Forward, view * engine::Math::Up);
}

}  // namespace game
