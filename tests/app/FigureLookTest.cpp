// How the figures read on screen: every enemy kind has a colour of its own, bosses stand taller
// and broader than their kin, an element looks the same on every figure that carries it, the
// single-element enemy's badge is large enough on a phone, and the player's hands have fingers
// that bend. Built from the real templates and drawn through the figure poser.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Modules.h"
#include "desktop/FigurePoser.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RuntimeTest.h"
#include "support/ShippedAssets.h"

namespace {

using app::desktop::FigurePoser;
using app::desktop::MeshDraw;

const std::filesystem::path kAssets = std::filesystem::path(SIGIL_SOURCE_DIR) / "assets";

class FigureLookTest : public sigiltest::RuntimeTest {
 protected:
  FigureLookTest() : RuntimeTest(engine::Services::Fakes(), sigiltest::ShippedOptions()) {
    app::RegisterEverything(rt);
    rt.NewScene("Figures");
  }

  // A template placed alone, 5 units ahead, facing +z; one frame run so it has started.
  engine::GameObject& Place(const std::string& prefab) {
    engine::Scene& scene = *rt.GetScene();
    for (engine::GameObject* o : placed) scene.DestroyImmediate(*o);
    placed.clear();
    engine::GameObject& o = scene.Instantiate(rt.Prefabs().Get(prefab), {0, 0, 5}, engine::Quaternion(1, 0, 0, 0));
    placed.push_back(&o);
    Frame();
    return o;
  }

  static const engine::Color& ColourOf(const engine::GameObject& figure, const std::string& path) {
    const engine::Transform* t = figure.GetTransform().Find(path);
    if (!t) throw std::runtime_error("no " + path);
    return t->GetGameObject().GetComponent<engine::MeshRenderer>()->GetMaterial().color;
  }

  // The box around every mesh drawn this frame, posed as the front end draws it.
  struct Box {
    glm::vec3 min{1e9f}, max{-1e9f};
    glm::vec3 Size() const { return max - min; }
  };
  Box Drawn() {
    std::vector<MeshDraw> draws;
    poser.Collect(*rt.GetScene(), draws);
    Box b;
    for (const MeshDraw& d : draws)
      for (int corner = 0; corner < 8; ++corner) {
        // The unit box's corners; round meshes fit inside it at the same scale.
        const glm::vec4 p(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f, 1);
        const glm::vec3 w = d.model * p;
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
      }
    return b;
  }

  FigurePoser poser;
  std::vector<engine::GameObject*> placed;
};

float Distance(const engine::Color& a, const engine::Color& b) { return glm::length(glm::vec3(a) - glm::vec3(b)); }

TEST_F(FigureLookTest, EveryEnemyKindWearsAColourOfItsOwn) {
  // The torso is the biggest patch of colour a player sees of a figure far down the road.
  const std::vector<std::string> kinds = {"EnemyMelee",        "EnemyMeleeShield", "EnemyIceMan",
                                          "EnemySingularFire", "EnemyBenderEarth", "EnemyBenderAir",
                                          "EnemyBenderFire",   "EnemyBenderWater", "EnemyBenderElectric"};
  std::map<std::string, engine::Color> torso;
  for (const std::string& kind : kinds) torso[kind] = ColourOf(Place(kind), "Body/Torso");
  for (std::size_t i = 0; i < kinds.size(); ++i)
    for (std::size_t j = i + 1; j < kinds.size(); ++j)
      EXPECT_GT(Distance(torso[kinds[i]], torso[kinds[j]]), 0.2f) << kinds[i] << " and " << kinds[j] << " look alike";

  // The element variants are one kind: the same robe, the element only on the tabard.
  const engine::Color robe = ColourOf(Place("EnemySingularWater"), "Body/Torso");
  EXPECT_EQ(robe, torso["EnemySingularFire"]);
}

TEST_F(FigureLookTest, AnElementLooksTheSameOnEveryFigureThatCarriesIt) {
  for (const char* element : {"Earth", "Air", "Fire", "Water"}) {
    const engine::GameObject& singular = Place(std::string("EnemySingular") + element);
    const engine::Color rim = ColourOf(singular, "Sign/Rim"), tabard = ColourOf(singular, "Body/Tabard");
    const engine::GameObject& bender = Place(std::string("EnemyBender") + element);
    EXPECT_EQ(rim, ColourOf(bender, "Body/Robe")) << element;
    EXPECT_EQ(tabard, ColourOf(bender, "Body/Orb")) << element;
  }
  // And the game still reads the element from the same place.
  const engine::GameObject& bender = Place("EnemyBenderElectric");
  EXPECT_EQ(ColourOf(bender, "Body/Torso"), ColourOf(bender, "Body/Robe"));
}

TEST_F(FigureLookTest, BossesStandTallerAndBroaderThanTheirKin) {
  const std::pair<const char*, const char*> cases[] = {
      {"BossBig", "EnemyMelee"}, {"BossIceBig", "EnemyIceMan"}, {"BossRunner", "EnemyMeleeShield"}};
  for (const auto& [boss, kin] : cases) {
    Place(kin);
    const glm::vec3 small = Drawn().Size();
    Place(boss);
    const glm::vec3 big = Drawn().Size();
    EXPECT_GT(big.y, small.y * 1.3f) << boss << " is no taller than " << kin;
    EXPECT_GT(big.x, small.x * 1.3f) << boss << " is no broader than " << kin;
  }
}

TEST_F(FigureLookTest, TheSingleElementBadgeReadsOnAPhone) {
  // The game's camera, and the nearest a single-element enemy starts in the level table.
  std::ifstream base(kAssets / "levels" / "MainBase.json");
  const nlohmann::json scene = nlohmann::json::parse(base);
  float fov = 0;
  for (const auto& o : scene["objects"])
    if (o.value("tag", "") == "MainCamera") fov = o["components"][0]["fieldOfView"].get<float>();
  ASSERT_GT(fov, 0.0f);
  constexpr float kPhoneHeight = 640, kFirstSeen = 16;
  const float pixelsPerUnit = kPhoneHeight / (2 * kFirstSeen * std::tan(glm::radians(fov) / 2));

  const engine::GameObject& enemy = Place("EnemySingularAir");
  const engine::Transform& sign = *enemy.GetTransform().Find("Sign");
  const float shape = sign.GetGameObject().GetComponent<engine::SpriteRenderer>()->GetSize().y * pixelsPerUnit;
  EXPECT_GE(shape, 28.0f) << "the shape is " << shape << " px tall on a 360 x 640 phone";
  // The disc sits behind the shape, towards where the figure looks away from, and shows round it.
  const engine::Transform& disc = *sign.Find("Disc");
  EXPECT_LT(disc.GetLocalPosition().z, 0.0f);
  EXPECT_GT(disc.GetLocalScale().x, sign.GetGameObject().GetComponent<engine::SpriteRenderer>()->GetSize().x);
  EXPECT_GT(sign.Find("Rim")->GetLocalScale().x, disc.GetLocalScale().x);
  EXPECT_LT(sign.Find("Rim")->GetLocalPosition().z, disc.GetLocalPosition().z);
}

TEST_F(FigureLookTest, HandsHaveFingersThatOpenToCast) {
  engine::GameObject& hand = Place("PlayerHandRight");
  // The finger tips: the far end of each finger's segment, as drawn.
  auto tips = [&] {
    std::vector<MeshDraw> draws;
    poser.Collect(*rt.GetScene(), draws);
    std::vector<glm::vec3> out;
    for (const MeshDraw& d : draws)
      if (d.renderer->GetTransform().GetParent()->GetGameObject().GetName() == "Finger")
        out.push_back(glm::vec3(d.model * glm::vec4(0, 1, 0, 1)));  // the capsule's end along its length
    return out;
  };
  const std::vector<glm::vec3> resting = tips();
  ASSERT_EQ(resting.size(), 4u) << "four fingers";
  ASSERT_NE(hand.GetTransform().Find("Thumb"), nullptr);

  const glm::vec3 placed = hand.GetTransform().GetPosition();
  hand.GetComponent<engine::Animator>()->SetBool("Magic", true);
  Frames(30);
  ASSERT_EQ(hand.GetComponent<engine::Animator>()->CurrentStateName(), "Casting");
  const std::vector<glm::vec3> casting = tips();
  ASSERT_EQ(casting.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Bent, a tip hangs below the knuckles; opened and raised to cast, it points up and ahead.
    EXPECT_LT(resting[i].y, placed.y) << "finger " << i << " curls towards the palm at rest";
    EXPECT_GT(casting[i].y, resting[i].y + 0.05f) << "finger " << i << " opens and rises to cast";
  }
  EXPECT_EQ(hand.GetTransform().GetPosition(), placed) << "posing leaves the game's transforms alone";
}

}  // namespace
