// Screen effects fade out over their seconds of game time, a weaker request never cuts a
// stronger one short, and a flash reaches the meshes below its object until it or the object goes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenEffects.h"
#include "support/RuntimeTest.h"

namespace engine {
namespace {

// Effects are started on a new scene and read back after a counted number of frames, so the
// expected values follow from game time at 60 frames a second. Shake and vignette belong to the
// whole screen, while a flash is started on one object and asked for through another with FlashOf.
class ScreenEffectsTest : public sigiltest::RuntimeTest {
 protected:
  ScreenEffectsTest() {
    RegisterRenderModule(rt);
    scene = &rt.NewScene("Test");
    effects = &scene->GetSystem<ScreenEffects>();
  }
  Scene* scene;
  ScreenEffects* effects;
};

TEST_F(ScreenEffectsTest, ShakeAndVignetteFadeOutAndTheStrongerRequestHolds) {
  EXPECT_EQ(effects->ShakeOffset(), Vector2(0));
  EXPECT_EQ(effects->VignetteColor().a, 0.0f);
  effects->Shake(0.03f, 0.5f);
  effects->Vignette({1, 0, 0, 0.8f}, 1.0f);
  Frames(3);
  const float early = glm::length(effects->ShakeOffset());
  // The offset's direction and size vary, so only its bounds are checked: moving, but within the
  // requested 0.03.
  EXPECT_GT(early, 0.0f);
  EXPECT_LE(early, 0.03f);
  // The fade is linear: 3 of 60 frames leave 0.8 * 0.95 = 0.76.
  EXPECT_NEAR(effects->VignetteColor().a, 0.8f * (1 - 3.0f / 60), 1e-3f);
  EXPECT_NEAR(effects->VignetteRemaining(), 1 - 3.0f / 60, 1e-3f);

  // A light hit's shake leaves the heavy one running.
  effects->Shake(0.005f, 2.0f);
  // Now 33 frames, or 0.55 s, have passed; had the light shake taken over or waited its turn, the
  // offset could still be moving.
  Frames(30);
  EXPECT_EQ(effects->ShakeOffset(), Vector2(0)) << "the heavy shake ended at 0.5 s; the light one was dropped";
  Frames(30);
  EXPECT_EQ(effects->VignetteColor().a, 0.0f);
  EXPECT_EQ(effects->VignetteRemaining(), 0.0f);
}

TEST_F(ScreenEffectsTest, AFlashReachesChildrenFadesAndGoesWithItsObject) {
  GameObject& enemy = scene->CreateGameObject("Enemy");
  GameObject& body = scene->CreateGameObject("Body", &enemy.GetTransform());
  GameObject& other = scene->CreateGameObject("Other");
  effects->Flash(enemy, {1, 0.5f, 0, 1}, 0.2f);
  // FlashOf returns the strength and writes the colour here.
  Color c;
  EXPECT_NEAR(effects->FlashOf(body, c), 1.0f, 1e-6f);
  EXPECT_EQ(c, Color(1, 0.5f, 0, 1));
  EXPECT_EQ(effects->FlashOf(other, c), 0.0f);
  Frames(6);
  // Six frames are 0.1 s, half of the 0.2 s asked for.
  EXPECT_NEAR(effects->FlashOf(body, c), 0.5f, 1e-3f);
  Frames(6);
  EXPECT_EQ(effects->FlashOf(body, c), 0.0f);
  EXPECT_FALSE(effects->AnyFlash());

  effects->Flash(enemy, {1, 1, 1, 1}, 1.0f);
  effects->Shake(0.02f, 1.0f);
  effects->Vignette({1, 0, 0, 1}, 1.0f);
  effects->Clear();
  EXPECT_FALSE(effects->AnyFlash());
  EXPECT_EQ(effects->ShakeOffset(), Vector2(0));
  EXPECT_EQ(effects->VignetteColor().a, 0.0f);

  effects->Flash(enemy, {1, 1, 1, 1}, 1.0f);
  scene->Destroy(enemy);
  // One frame is far less than the flash's 1 s, so only the object's end can have removed it.
  Frames(1);
  EXPECT_FALSE(effects->AnyFlash());
}

}  // namespace
}  // namespace engine
