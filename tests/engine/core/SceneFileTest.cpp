// Scene and template files: fields, references, template instances and clear errors.
#include "CoreFixture.h"

using namespace coretest;
using namespace engine;

namespace {

enum class eKind : int { ALPHA = 0, BETA = 1, GAMMA = 2 };
}  // namespace

template <>
struct engine::EnumNames<eKind> {
  static constexpr std::string_view values[] = {"ALPHA", "BETA", "GAMMA"};
  static constexpr std::span<const std::string_view> names{values};
};

namespace {

struct Record {
  std::string Name;
  int Level = 0;
  void Fields(FieldVisitor& v) {
    v("Name", Name);
    v("Level", Level);
  }
};

class Holder : public Component {
 public:
  float Health = 10;
  bool HasShield = false;
  std::string Label;
  Vector3 Offset{0};
  Quaternion Turn{1, 0, 0, 0};
  eKind Kind = eKind::ALPHA;
  Ref<GameObject> Marker;
  Ref<Transform> Anchor;
  Ref<Holder> Peer;
  std::vector<Ref<GameObject>> Items;
  std::vector<Record> Rewards;
  Prefab PrfThing;
  int awakeCount = 0;
  void Fields(FieldVisitor& v) override {
    v("Health", Health);
    v("HasShield", HasShield);
    v("Label", Label);
    v("Offset", Offset);
    v("Turn", Turn);
    v("Kind", Kind);
    v("Marker", Marker);
    v("Anchor", Anchor);
    v("Peer", Peer);
    v("Items", Items);
    v("Rewards", Rewards);
    v("PrfThing", PrfThing);
  }
  void Awake() override { ++awakeCount; }
};

class SceneFileTest : public CoreTest {
 protected:
  SceneFileTest() {
    rt.Registry().Add<Holder>("Holder");
    rt.Prefabs().Add("Thing", R"({"name": "Thing", "id": "root", "children": [
        {"name": "Inner", "id": "inner", "components": [{"type": "Holder", "Marker": "root", "Health": 3}]}]})");
  }
  std::string Load(const std::string& text) {
    try {
      rt.LoadSceneFromText(text, "test");
      return "";
    } catch (const LoadError& e) {
      return e.what();
    }
  }
};

TEST_F(SceneFileTest, FieldsAndReferencesAreSetFromTheFile) {
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "A", "id": "a", "tag": "Enemy", "position": [1,2,3], "components": [
      {"type": "Holder", "Health": 25.5, "HasShield": true, "Label": "x", "Offset": [1,0,0], "Turn": [0,90,0],
       "Kind": "GAMMA", "Marker": "b", "Anchor": "b/Child", "Peer": "b", "Items": ["b", "a"],
       "Rewards": [{"Name": "fire", "Level": 3}], "PrfThing": "Thing"}]},
    {"name": "B", "id": "b", "active": false, "components": [{"type": "Holder", "Kind": 1}],
     "children": [{"name": "Child"}]}]})"),
            "");
  Scene& s = *rt.GetScene();
  GameObject* a = s.Find("A");
  ASSERT_NE(a, nullptr);
  auto* h = a->GetComponent<Holder>();
  EXPECT_EQ(h->Health, 25.5f);
  EXPECT_TRUE(h->HasShield);
  EXPECT_EQ(h->Kind, eKind::GAMMA);
  EXPECT_EQ(a->GetTag(), "Enemy");
  EXPECT_EQ(h->Marker.Get(), s.Find("B"));
  EXPECT_EQ(h->Anchor.Get(), s.Find("Child") ? &s.Find("Child")->GetTransform() : nullptr);
  EXPECT_EQ(h->Peer.Get(), s.Find("B")->GetComponent<Holder>());
  ASSERT_EQ(h->Items.size(), 2u);
  EXPECT_EQ(h->Items[1].Get(), a);
  ASSERT_EQ(h->Rewards.size(), 1u);
  EXPECT_EQ(h->Rewards[0].Level, 3);
  EXPECT_EQ(h->PrfThing.GetName(), "Thing");
  EXPECT_NEAR((h->Turn * Math::Forward).x, 1.0f, 1e-4f);
  EXPECT_EQ(h->awakeCount, 1);
  EXPECT_EQ(s.Find("B")->GetComponent<Holder>()->awakeCount, 0) << "inactive objects wake when activated";
}

TEST_F(SceneFileTest, InstancesOfATemplateAreFreshCopiesWithInnerReferencesOnTheCopy) {
  Prefab p = rt.Prefabs().Get("Thing");
  GameObject& one = scene->Instantiate(p, {1, 0, 0}, Math::Identity);
  GameObject& two = scene->Instantiate(p, {2, 0, 0}, Math::Identity, &one.GetTransform());
  auto* h1 = one.GetComponentInChildren<Holder>();
  auto* h2 = two.GetComponentInChildren<Holder>();
  EXPECT_EQ(h1->Marker.Get(), &one);
  EXPECT_EQ(h2->Marker.Get(), &two);
  EXPECT_EQ(h1->awakeCount, 1) << "creation hooks run inside Instantiate";
  EXPECT_NEAR(two.GetTransform().GetPosition().x, 2.0f, 1e-5f);
  EXPECT_EQ(two.GetTransform().GetParent(), &one.GetTransform());
}

TEST_F(SceneFileTest, TemplateInstancesInAScenePlaceAndOverride) {
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Target", "id": "t"},
    {"prefab": "Thing", "id": "th", "name": "Thing1", "position": [0,0,5],
     "set": {"Inner:Holder": {"Health": 42, "Peer": null, "Items": ["t", "th/Inner"]}}}]})"),
            "");
  Scene& s = *rt.GetScene();
  GameObject* t = s.Find("Thing1");
  ASSERT_NE(t, nullptr);
  auto* h = t->GetComponentInChildren<Holder>();
  EXPECT_EQ(h->Health, 42.0f);
  EXPECT_EQ(h->Marker.Get(), t) << "the template's own reference points at the copy";
  ASSERT_EQ(h->Items.size(), 2u);
  EXPECT_EQ(h->Items[0].Get(), s.Find("Target"));
}

TEST_F(SceneFileTest, BadFilesAreRefusedWithFileAndPlaceAndNothingIsKept) {
  Scene* before = rt.GetScene();
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"{not json", "test.json: not valid JSON"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "objects[0] \"GameObject\".components[0].type: no component class named \"Nope\""},
      {R"({"objects": [{"components": [{"type": "Holder", "Helth": 1}]}]})", "(Holder).Helth: no such field"},
      {R"({"objects": [{"components": [{"type": "Holder", "Health": "ten"}]}]})", "(Holder).Health: expected a number, found a text"},
      {R"({"objects": [{"components": [{"type": "Holder", "Marker": "ghost"}]}]})", "(Holder).Marker: no object with id \"ghost\""},
      {R"({"objects": [{"id": "x"}, {"components": [{"type": "Holder", "Peer": "x"}]}]})", "(Holder).Peer: object \"x\" has no Holder"},
      {R"({"objects": [{"components": [{"type": "Holder", "Kind": "DELTA"}]}]})", "\"DELTA\" is not one of"},
      {R"({"objects": [{"components": [{"type": "Holder", "PrfThing": "Missing"}]}]})", "no such object template"},
      {R"({"objects": [{"layer": "Nowhere"}]})", "objects[0] \"GameObject\".layer: no layer named \"Nowhere\""},
      {R"({"objects": [{"id": "d"}, {"id": "d"}]})", "id \"d\" is used twice"},
      {R"({"objects": [{"position": [1, 2]}]})", ".position: expected a list of 3 numbers"},
      {R"({"settings": {"sound": {}}})", "settings.sound: no such settings section"},
      {R"({"objects": [{"prefab": "Thing", "set": {"Nope:Holder": {}}}]})", "the template has no child at \"Nope\""},
  };
  for (const Case& c : cases) {
    std::string err = Load(c.text);
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err << "\nwanted: " << c.message;
    EXPECT_EQ(rt.GetScene(), before) << "a bad file leaves the current scene in place";
  }
}

}  // namespace
