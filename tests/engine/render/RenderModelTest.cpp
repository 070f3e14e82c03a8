// The render model as game code and the front end use it: per-object material instances,
// draw lists kept by enabling, the main camera and its screen mapping.
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "support/RuntimeTest.h"

namespace engine {
namespace {

// The module is registered before the scene is made, and the runtime owns that scene, so the
// pointer must not be deleted or used after the runtime is gone.
class RenderModelTest : public sigiltest::RuntimeTest {
 protected:
  RenderModelTest() {
    RegisterRenderModule(rt);
    scene = &rt.NewScene("Test");
  }
  Scene* scene;
};

void ExpectColor(const Color& got, const Color& want) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "channel " << i;
}

// One copy is darkened, then a copy made earlier and one made afterwards are both checked. The
// later one matters on its own: it would come out dark if the change had reached the template
// itself.
TEST_F(RenderModelTest, MaterialsAreInstancesOfTheirOwnForEveryCopyOfATemplate) {
  const Prefab enemy = rt.Prefabs().Add("Enemy", R"({"name": "Enemy", "children": [{"name": "Body", "components": [
      {"type": "MeshRenderer", "mesh": "Capsule", "materials": [
        {"color": [0.8, 0.2, 0.2, 1]}, {"color": [1, 1, 0, 1], "shading": "Emissive", "texture": "Spiral"}]}]}]})");
  auto body = [](GameObject& o) { return o.GetTransform().Find("Body")->GetGameObject().GetComponent<MeshRenderer>(); };
  MeshRenderer* a = body(scene->Instantiate(enemy));
  MeshRenderer* b = body(scene->Instantiate(enemy));

  for (Material& m : a->GetMaterials()) m.color = Color(0.125f);  // darkened on death
  ExpectColor(a->GetMaterial(1).color, Color(0.125f));
  ExpectColor(b->GetMaterial(0).color, Color(0.8f, 0.2f, 0.2f, 1));
  ExpectColor(b->GetMaterial(1).color, Color(1, 1, 0, 1));
  EXPECT_EQ(b->GetMaterial(1).shading, ShadingMode::Emissive);
  EXPECT_EQ(b->GetMaterial(1).texture.name, "Spiral");
  EXPECT_EQ(b->GetMesh(), MeshShape::Capsule);
  ExpectColor(body(scene->Instantiate(enemy))->GetMaterial(0).color, Color(0.8f, 0.2f, 0.2f, 1));

  // The template lists two materials, so index 2 is the first one past the end and must throw.
  EXPECT_THROW(a->GetMaterial(2), std::out_of_range);
  // A renderer added by code, with no material list, still has one default material, so asking for
  // the first is valid.
  MeshRenderer* plain = scene->CreateGameObject("Plain").AddComponent<MeshRenderer>();
  ASSERT_EQ(plain->GetMaterials().size(), 1u);
  EXPECT_EQ(plain->GetMaterial(), Material{});
}

TEST_F(RenderModelTest, DrawListsFollowActivationAndTheMainCameraIsTheTaggedOne) {
  Scene& s = rt.LoadSceneFromText(R"({"objects": [
      {"name": "Level", "children": [{"name": "Rock", "components": [{"type": "MeshRenderer"}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer"}]},
      {"name": "Overlay", "components": [{"type": "Camera"}]},
      {"name": "View", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50}]},
      {"name": "Stroke", "components": [{"type": "LineRenderer"}]}]})",
                                  "Lists");
  RenderSystem& r = s.GetSystem<RenderSystem>();
  // Two objects carry a mesh renderer, but the inactive one is not listed.
  ASSERT_EQ(r.MeshRenderers().size(), 1u);
  EXPECT_EQ(r.MeshRenderers()[0]->GetGameObject().GetName(), "Rock");
  EXPECT_EQ(r.Cameras().size(), 2u);
  ASSERT_NE(Camera::Main(s), nullptr);
  // The overlay camera comes first in the scene, so the tag and not the order has to decide.
  EXPECT_EQ(Camera::Main(s)->GetGameObject().GetName(), "View");
  EXPECT_EQ(Camera::Main(s)->GetFieldOfView(), 50.0f);

  // The renderer sits on a child of this object, so switching off a parent must take its
  // children's renderers off the list, with no frame run in between.
  s.Find("Level")->SetActive(false);
  s.Find("Hidden")->SetActive(true);
  ASSERT_EQ(r.MeshRenderers().size(), 1u);
  EXPECT_EQ(r.MeshRenderers()[0]->GetGameObject().GetName(), "Hidden");

  Camera::Main(s)->SetEnabled(false);
  // The untagged overlay camera is still enabled, yet it must not step in as the main one; callers
  // have to handle null.
  EXPECT_EQ(Camera::Main(s), nullptr);

  LineRenderer& line = *r.LineRenderers()[0];
  line.AddPosition({0, 0, 1});
  // Growing the count fills the new points with the last existing one, so point 1 reads (0, 0, 1)
  // without having been set.
  line.SetPositionCount(3);
  line.SetPosition(2, {0, 1, 1});
  EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 1));
  EXPECT_EQ(line.GetPosition(2), Vector3(0, 1, 1));
  // The line reference is dead after this call; the list must already be empty when it is next
  // read.
  s.DestroyImmediate(line.GetGameObject());
  EXPECT_TRUE(r.LineRenderers().empty());
}

TEST_F(RenderModelTest, ScreenPointsMapToTheWorldInFrontOfTheCamera) {
  rt.GetServices().screen->SetSize(1080, 1920);
  GameObject& o = scene->CreateGameObject("Camera");
  o.GetTransform().SetPosition({1, 2, 3});
  o.GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
  Camera& cam = *o.AddComponent<Camera>();

  // Pixel (540, 960) is the middle of the 1080 by 1920 screen and z is the distance ahead of the
  // camera, so the point lies 10 along +x from (1, 2, 3).
  const Vector3 centre = cam.ScreenToWorldPoint({540, 960, 10});
  EXPECT_NEAR(glm::distance(centre, Vector3(11, 2, 3)), 0.0f, 1e-4f);
  // The top edge is tan(30°) × 10 above the centre for the default 60° field of view.
  const Vector3 top = cam.ScreenToWorldPoint({540, 1920, 10});
  EXPECT_NEAR(top.y - 2.0f, std::tan(30.0f * Math::Deg2Rad) * 10.0f, 1e-4f);

  // The point is off centre both ways, so the round trip also covers the horizontal scale, which
  // depends on the screen's aspect ratio. The tolerance is in pixels and therefore looser.
  const Vector3 touch{200, 1500, 10};
  const Vector3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(touch));
  EXPECT_NEAR(glm::distance(back, touch), 0.0f, 1e-2f);

  // The projection puts the world point straight ahead in the middle of GL's clip space.
  const glm::vec4 clip = cam.ProjectionMatrix() * cam.WorldToCameraMatrix() * glm::vec4(centre, 1.0f);
  EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
  EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
  // Strictly between -1 and 1 means the point lies between the near and far planes.
  EXPECT_GT(clip.z / clip.w, -1.0f);
  EXPECT_LT(clip.z / clip.w, 1.0f);
}

}  // namespace
}  // namespace engine
