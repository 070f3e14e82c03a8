// Scene and template files: fields, references, template instances and clear errors.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CoreFixture.h"
#include "support/TempFolder.h"

using namespace coretest;
using namespace engine;

namespace {

// The values run from 0 without gaps because a file may give a plain number instead of a name: 1
// loads as BETA, while 7 and -1 are refused. Adding a value changes the "0 to 2" that the bad-file
// cases expect in the message.
enum class eKind : int { ALPHA = 0, BETA = 1, GAMMA = 2 };
}  // namespace

// A specialization of an engine template has to be declared in a scope that encloses the engine
// namespace, so the unnamed namespace is closed before it and opened again after it.
template <>
struct engine::EnumNames<eKind> {
  // The position in this list is the enum value, so the order must follow the enum: "GAMMA" stands
  // third and loads as 2.
  static constexpr std::string_view values[] = {"ALPHA", "BETA", "GAMMA"};
  static constexpr std::span<const std::string_view> names{values};
};

namespace {

// Element type of the Rewards list. In a file it is a nested object whose keys are checked like
// those of a component, so a wrong key in the second element is reported as "Rewards[1].Nmae".
struct Record {
  std::string Name;
  int Level = 0;
  void Fields(FieldVisitor& v) {
    v("Name", Name);
    v("Level", Level);
  }
};

// Has a field for each kind of value the cases feed to the loader: numbers, texts, vectors, an
// enum, references, lists and a template. The tests mostly set values that differ from these
// defaults, so a field the loader skipped would show.
class Holder : public Component {
 public:
  float Health = 10;
  bool HasShield = false;
  std::string Label;
  Vector3 Offset{0};
  // The default is the identity turn. Files give three angles in degrees instead of four
  // components: [0,90,0] turns Forward onto the x axis.
  Quaternion Turn{1, 0, 0, 0};
  eKind Kind = eKind::ALPHA;
  // Files fill references by id, optionally followed by a path to a child, as in "b/Child". The
  // type of the reference decides what is taken from the object found: the object itself, its
  // Transform or its Holder. An object that lacks the wanted component is an error.
  Ref<GameObject> Marker;
  Ref<Transform> Anchor;
  Ref<Holder> Peer;
  std::vector<Ref<GameObject>> Items;
  std::vector<Record> Rewards;
  Prefab PrfThing;
  // Left out of Fields, so a file cannot set it. It tells a hook that was skipped (0) from one
  // that ran twice (2).
  int awakeCount = 0;
  // The names given here are the JSON keys a file may use, and they appear in error messages after
  // "(Holder).". A key that is not listed is refused with "no such field", so renaming one means
  // changing the JSON texts and messages below too.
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

// A scene whose one object holds `depth` levels of children.
std::string Nested(int depth) {
  std::string text = R"({"objects": [)";
  // The opening and closing loops must run equally often to keep the JSON balanced. The innermost
  // list stays empty, so depth counts the objects: Nested(1) gives {"objects": [{"children":
  // []}]}.
  for (int i = 0; i < depth; ++i) text += R"({"children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// A list of `count` distinct layer names for a "layers" section.
std::string ManyLayers(int count) {
  std::string names;
  // The separator goes in front of every name but the first, because JSON allows no trailing
  // comma: a count of 2 gives "L0", "L1".
  for (int i = 0; i < count; ++i) names += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
  return names;
}

class SceneFileTest : public CoreTest {
 protected:
  // Holder is registered because files name component classes by text. The inner object of Thing
  // refers up to the root by id, which lets tests see whether a copy points at itself or at
  // another copy, and its Health of 3 differs from the default of 10.
  SceneFileTest() {
    rt.Registry().Add<Holder>("Holder");
    rt.Prefabs().Add("Thing", R"({"name": "Thing", "id": "root", "children": [
        {"name": "Inner", "id": "inner", "components": [{"type": "Holder", "Marker": "root", "Health": 3}]}]})");
  }
  // Turns the outcome into a text: empty for success, otherwise the error message, in which the
  // name "test" shows up as "test.json". Only LoadError is caught, so an exception of another type
  // fails the test. After a success the loaded scene is the current one, and callers fetch it
  // again with rt.GetScene().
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
  // A refers to "b" and "b/Child" before either is listed, so references can only be resolved once
  // the objects of the file exist. Kind is given by name in A and by number in B to cover both
  // forms.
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
  // B is inactive, yet Find still returns it, as it does for Child beneath it. The checks that
  // follow depend on that.
  EXPECT_EQ(h->Marker.Get(), s.Find("B"));
  EXPECT_EQ(h->Anchor.Get(), s.Find("Child") ? &s.Find("Child")->GetTransform() : nullptr);
  EXPECT_EQ(h->Peer.Get(), s.Find("B")->GetComponent<Holder>());
  ASSERT_EQ(h->Items.size(), 2u);
  EXPECT_EQ(h->Items[1].Get(), a);
  ASSERT_EQ(h->Rewards.size(), 1u);
  EXPECT_EQ(h->Rewards[0].Level, 3);
  EXPECT_EQ(h->PrfThing.GetName(), "Thing");
  // A turn of 90 degrees about y takes Forward (0,0,1) to (1,0,0). The tolerance absorbs the
  // rounding of the float sine and cosine.
  EXPECT_NEAR((h->Turn * Math::Forward).x, 1.0f, 1e-4f);
  // A is active, so loading wakes its component exactly once, after which the fields hold the
  // values from the file.
  EXPECT_EQ(h->awakeCount, 1);
  EXPECT_EQ(s.Find("B")->GetComponent<Holder>()->awakeCount, 0) << "inactive objects wake when activated";
}

TEST_F(SceneFileTest, InstancesOfATemplateAreFreshCopiesWithInnerReferencesOnTheCopy) {
  Prefab p = rt.Prefabs().Get("Thing");
  GameObject& one = scene->Instantiate(p, {1, 0, 0}, Math::Identity);
  // The position is a world position even when a parent is given. The parent stands at x = 1, so a
  // local reading would put this copy at x = 3 and fail the check for 2 below.
  GameObject& two = scene->Instantiate(p, {2, 0, 0}, Math::Identity, &one.GetTransform());
  // By now the second copy is a child of the first, so two Holders lie beneath it. Its own Inner
  // was there earlier and has to be found first, which the Marker check confirms.
  auto* h1 = one.GetComponentInChildren<Holder>();
  auto* h2 = two.GetComponentInChildren<Holder>();
  EXPECT_EQ(h1->Marker.Get(), &one);
  EXPECT_EQ(h2->Marker.Get(), &two);
  EXPECT_EQ(h1->awakeCount, 1) << "creation hooks run inside Instantiate";
  EXPECT_NEAR(two.GetTransform().GetPosition().x, 2.0f, 1e-5f);
  EXPECT_EQ(two.GetTransform().GetParent(), &one.GetTransform());
}

// The first build reads the JSON; later ones come from the template's parsed form. Every
// instance must come out as the first did.
TEST_F(SceneFileTest, ATemplateBuiltAgainMatchesItsFirstBuild) {
  // Nearly every value differs from its default, so anything lost between the first build and a
  // later one changes the description. The null Peer covers an explicitly empty reference, and the
  // inactive Tail covers a child that must not wake.
  rt.Prefabs().Add("Dot", R"({"name": "Dot", "tag": "Enemy", "layer": 3, "position": [1,2,3],
      "rotation": [0,90,0], "scale": [2,2,2],
      "components": [{"type": "Holder", "enabled": false, "Health": 7, "Label": "x", "Kind": "BETA",
                      "Offset": [1,0,0], "Turn": [0,45,0], "Rewards": [{"Name": "fire", "Level": 3}],
                      "PrfThing": "Thing", "Peer": null}],
      "children": [{"name": "Tail", "active": false, "components": [{"type": "Holder", "HasShield": true}]}]})");
  Prefab p = rt.Prefabs().Get("Dot");
  // Flattens the object, its Holder and its child into one line, so that builds can be compared
  // with a single check and a difference shows in the failure text. It expects a Holder on both
  // the object and its first child.
  auto describe = [](GameObject& o) {
    const Transform& t = o.GetTransform();
    auto* h = o.GetComponent<Holder>();
    GameObject& tail = t.GetChild(0).GetGameObject();
    auto* th = tail.GetComponent<Holder>();
    std::ostringstream d;
    // The stream prints floats with its default six significant digits, which is why the expected
    // text can hold rounded values such as 0.707107.
    d << o.GetName() << " " << o.GetTag() << " " << o.GetLayer() << " " << t.GetLocalPosition().y << " "
      << t.GetLocalRotation().y << " " << t.GetLocalScale().z << " " << h->IsEnabled() << " " << h->Health << " "
      << h->Label << " " << static_cast<int>(h->Kind) << " " << h->Offset.x << " " << h->Turn.y << " "
      << h->Rewards.size() << " " << h->PrfThing.GetName() << " " << h->awakeCount << " | " << t.GetChildCount() << " "
      << tail.GetName() << " " << tail.IsActiveInHierarchy() << " " << th->HasShield << " " << th->awakeCount;
    return d.str();
  };
  const std::string first = describe(scene->Instantiate(p));
  // The first build is held against a literal, since comparing builds only with each other would
  // miss an error they share. 0.707107 is the sine of 45 degrees, the y part of a 90 degree turn,
  // and 0.382683 is that of a 45 degree turn. The awake count is 1 although the component is
  // disabled, while the inactive Tail has 0.
  EXPECT_EQ(first, "Dot Enemy 3 2 0.707107 2 0 7 x 1 1 0.382683 1 Thing 1 | 1 Tail 0 1 0");
  // The first build was made above, so these are the second and third, and the message counts from
  // 2.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(describe(scene->Instantiate(p)), first) << "build " << i + 2;
}

TEST_F(SceneFileTest, TemplateInstancesInAScenePlaceAndOverride) {
  // An override key is a child path, a colon and a component class. Overrides may use ids of the
  // scene: "t" is an object of the file and "th/Inner" a child of this very instance.
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Target", "id": "t"},
    {"prefab": "Thing", "id": "th", "name": "Thing1", "position": [0,0,5],
     "set": {"Inner:Holder": {"Health": 42, "Peer": null, "Items": ["t", "th/Inner"]}}}]})"),
            "");
  Scene& s = *rt.GetScene();
  GameObject* t = s.Find("Thing1");
  ASSERT_NE(t, nullptr);
  auto* h = t->GetComponentInChildren<Holder>();
  // The override wins over the 3 that the template gives.
  EXPECT_EQ(h->Health, 42.0f);
  // The id "root" inside the template resolves within the copy, not among the ids of the scene,
  // and the override block, which does not mention Marker, leaves it alone.
  EXPECT_EQ(h->Marker.Get(), t) << "the template's own reference points at the copy";
  ASSERT_EQ(h->Items.size(), 2u);
  EXPECT_EQ(h->Items[0].Get(), s.Find("Target"));
}

// A scene's enemies are one template many times over, each holding templates of its own, ids and
// overrides: after the first, instances are built from the parsed form and must come out the same,
// and what the parsed form takes from other files is still checked at each build.
TEST_F(SceneFileTest, NestedTemplatesBuiltAgainMatchTheirFirstBuildAndStillCheckTheirParts) {
  // The references cross template borders in several ways: Peer reaches into the nested copy,
  // Items goes through the root's own id to a child, and Marker on the guard points at the nested
  // root. The nested instance is also renamed, switched off and overridden.
  rt.Prefabs().Add("Squad", R"({"name": "Squad", "id": "me", "components": [{"type": "Holder", "Peer": "lead/Inner",
        "Items": ["lead", "me/Guard"]}], "children": [
      {"prefab": "Thing", "id": "lead", "name": "Lead", "active": false, "set": {"Inner:Holder": {"Health": 9, "Kind": "BETA"}}},
      {"name": "Guard", "layer": 2, "components": [{"type": "Holder", "Marker": "lead"}]}]})");
  std::string objects;
  for (int i = 0; i < 3; ++i)
    objects += std::string(i ? ", " : "") + R"({"prefab": "Squad", "name": "S)" + std::to_string(i) +
               R"(", "set": {"Holder": {"Label": "s)" + std::to_string(i) + R"("}}})";
  ASSERT_EQ(Load(R"({"objects": [)" + objects + "]}"), "");
  Scene& s = *rt.GetScene();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("instance " + std::to_string(i));
    GameObject* squad = s.Find("S" + std::to_string(i));
    ASSERT_NE(squad, nullptr);
    Transform& t = squad->GetTransform();
    // Children keep the order of the file, so index 0 is the nested instance and index 1 the
    // guard. The count is asserted first because GetChild is called with both indices.
    ASSERT_EQ(t.GetChildCount(), 2);
    GameObject& lead = t.GetChild(0).GetGameObject();
    GameObject& guard = t.GetChild(1).GetGameObject();
    auto* h = squad->GetComponent<Holder>();
    // The true makes the search include inactive objects. It is needed here because the lead is
    // switched off by the template, and Inner with it.
    auto* inner = lead.GetComponentInChildren<Holder>(true);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(h->Label, "s" + std::to_string(i));
    // Comparing with the Holder found beneath this squad catches a reference that still points
    // into an earlier copy.
    EXPECT_EQ(h->Peer.Get(), inner) << "a reference into a nested template reaches this copy's";
    ASSERT_EQ(h->Items.size(), 2u);
    EXPECT_EQ(h->Items[0].Get(), &lead);
    EXPECT_EQ(h->Items[1].Get(), &guard);
    EXPECT_EQ(lead.GetName(), "Lead");
    EXPECT_FALSE(lead.IsActiveSelf());
    // The 9 comes from the override in Squad, on top of the 3 written in Thing.
    EXPECT_EQ(inner->Health, 9.0f);
    EXPECT_EQ(inner->Kind, eKind::BETA);
    EXPECT_EQ(inner->Marker.Get(), &lead) << "the nested template's own reference, on its own copy";
    EXPECT_EQ(guard.GetLayer(), 2);
    EXPECT_EQ(guard.GetComponent<Holder>()->Marker.Get(), &lead);
  }
  // The nested template replaced by one without the child the override names: refused as the
  // first build would refuse it, with the place in the outer template.
  rt.Prefabs().Add("Thing", R"({"name": "Thing"})");
  const std::string err = Load(R"({"objects": [{"prefab": "Squad"}]})");
  // The two parts of the message are looked for separately, so the text before and between them is
  // not fixed by the test.
  EXPECT_NE(err.find("object template \"Squad\": "), std::string::npos) << err;
  EXPECT_NE(
      err.find(
          "Squad.json: root \"Squad\".children[0] (Thing).set.Inner:Holder: the template has no child at \"Inner\""),
      std::string::npos)
      << err;
}

TEST_F(SceneFileTest, BadFilesAreRefusedWithFileAndPlaceAndNothingIsKept) {
  // Compared by address after each refused load, to show that the failure did not swap the scene.
  Scene* before = rt.GetScene();
  // Adding these cyclic templates raises no error; the cycle is reported when an instance is
  // built. Selfish contains itself directly, Ping and Pong through each other, so a check of only
  // the immediate parent would miss the second pair.
  rt.Prefabs().Add("Selfish", R"({"name": "Selfish", "children": [{"prefab": "Selfish"}]})");
  rt.Prefabs().Add("Ping", R"({"name": "Ping", "children": [{"prefab": "Pong"}]})");
  rt.Prefabs().Add("Pong", R"({"name": "Pong", "children": [{"prefab": "Ping"}]})");
  // Has neither a name nor a component type. The missing name makes the message call the object
  // "GameObject".
  rt.Prefabs().Add("Untyped", R"({"components": [{}]})");
  // Names itself in a field instead of holding an instance as a child. Building one Spawner
  // therefore does not build another, and this template has to load.
  rt.Prefabs().Add("Spawner", R"({"name": "Spawner", "components": [{"type": "Holder", "PrfThing": "Spawner"}]})");
  // Templates that only a folder can hold: one that is not JSON, one that is a folder.
  const sigiltest::TempFolder temp("sigil-scenefile");
  const std::filesystem::path& folder = temp.Path();
  std::filesystem::create_directories(folder / "Folder.json");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(folder / "Broken.json") << "{\"name\": ";
  // 1e999 is beyond even a double and fails while the JSON is parsed, unlike 1e300, which parses
  // but does not fit a float.
  std::ofstream(folder / "Huge.json") << "{\"name\": \"Huge\", \"scale\": [1, 1, 1e999]}";
  rt.Prefabs().SetFolder(folder);
  // The message is a part of the error that must appear; an empty one marks a text that has to
  // load. The text is a std::string because some rows are put together at run time.
  struct Case {
    std::string text;
    const char* message;
  };
  // Numbers sit just beyond what their field can hold. 1e400 is invalid JSON, while 1e300 is a
  // valid number that a float cannot hold. The layer 4294967297 is 2^32 + 1 and would turn into 1
  // if cut to 32 bits, and the Level 3000000000 exceeds the largest int, 2147483647. Nested(300)
  // passes the limit of 256 levels and Nested(100) stays under it.
  const Case cases[] = {
      {"{not json", "test.json: not valid JSON"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
       "objects[0] \"GameObject\".components[0].type: no component class named \"Nope\""},
      {R"({"objects": [{"components": [{"type": "Holder", "Helth": 1}]}]})", "(Holder).Helth: no such field"},
      {R"({"objects": [{"components": [{"type": "Holder", "Health": "ten"}]}]})",
       "(Holder).Health: expected a number, found a text"},
      {R"({"objects": [{"components": [{"type": "Holder", "Marker": "ghost"}]}]})",
       "(Holder).Marker: no object with id \"ghost\""},
      {R"({"objects": [{"id": "x"}, {"components": [{"type": "Holder", "Peer": "x"}]}]})",
       "(Holder).Peer: object \"x\" has no Holder"},
      {R"({"objects": [{"components": [{"type": "Holder", "Kind": "DELTA"}]}]})", "\"DELTA\" is not one of"},
      {R"({"objects": [{"components": [{"type": "Holder", "PrfThing": "Missing"}]}]})", "no such object template"},
      {R"({"objects": [{"layer": "Nowhere"}]})", "objects[0] \"GameObject\".layer: no layer named \"Nowhere\""},
      {R"({"objects": [{"id": "d"}, {"id": "d"}]})", "id \"d\" is used twice"},
      {R"({"objects": [{"position": [1, 2]}]})", ".position: expected a list of 3 numbers"},
      {R"({"settings": {"sound": {}}})", "settings.sound: no such settings section"},
      {R"({"objects": [{"prefab": "Thing", "set": {"Nope:Holder": {}}}]})", "the template has no child at \"Nope\""},
      {"", "test.json: not valid JSON"},
      {R"({"objects": [{"position": [1e400, 0, 0]}]})", "test.json: not valid JSON"},
      {R"({"objects": [{"name": "A", "compo)", "test.json: not valid JSON"},
      {"{\"objects\": [{\"name\": \"\xff\xfe\"}]}", "ill-formed UTF-8"},
      {"[]", "test.json: (top): expected an object, found a list"},
      {R"({"objects": {}})", "objects: expected a list, found an object"},
      {R"({"objects": [null]})", "objects[0]: expected an object, found null"},
      {R"({"objects": [{"name": 5}]})", "objects[0].name: expected a text, found an integer"},
      {R"({"objects": [{"nmae": "A"}]})", "objects[0].nmae: no such key of an object"},
      {R"({"objects": [{"active": "yes"}]})", ".active: expected true or false, found a text"},
      {R"({"objects": [{"children": {}}]})", ".children: expected a list, found an object"},
      {R"({"objects": [{"components": [{"Health": 1}]}]})",
       ".components[0].type: expected the name of a component class"},
      {R"({"objects": [{"components": [{"type": "Holder", "Label": 5}]}]})",
       "(Holder).Label: expected a text, found an integer"},
      {R"({"objects": [{"components": [{"type": "Holder", "Health": null}]}]})",
       "(Holder).Health: expected a number, found null"},
      {R"({"objects": [{"components": [{"type": "Holder", "Health": 1e300}]}]})",
       "(Holder).Health: expected a finite number"},
      {R"({"objects": [{"components": [{"type": "Holder", "HasShield": 1}]}]})",
       "(Holder).HasShield: expected true or false, found an integer"},
      {R"({"objects": [{"components": [{"type": "Holder", "Offset": {"x": 1}}]}]})",
       "(Holder).Offset: expected a list of 3 numbers, found an object"},
      {R"({"objects": [{"components": [{"type": "Holder", "Offset": [1, "2", 3]}]}]})",
       "(Holder).Offset[1]: expected a number, found a text"},
      {R"({"objects": [{"components": [{"type": "Holder", "Kind": 7}]}]})",
       "(Holder).Kind: expected one of ALPHA, BETA, GAMMA or 0 to 2, found 7"},
      {R"({"objects": [{"components": [{"type": "Holder", "Kind": -1}]}]})",
       "(Holder).Kind: expected one of ALPHA, BETA, GAMMA or 0 to 2, found -1"},
      {R"({"objects": [{"components": [{"type": "Holder", "Items": "b"}]}]})",
       "(Holder).Items: expected a list, found a text"},
      {R"({"objects": [{"components": [{"type": "Holder", "Rewards": [[1]]}]}]})",
       "(Holder).Rewards[0]: expected an object, found a list"},
      {R"({"objects": [{"components": [{"type": "Holder", "Rewards": [{"Level": 3000000000}]}]}]})",
       "Rewards[0].Level: expected a 32-bit integer"},
      {R"({"objects": [{"components": [{"type": "Holder", "Rewards": [{"Level": 1.5}]}]}]})",
       "Rewards[0].Level: expected an integer, found a number"},
      {R"({"objects": [{"components": [{"type": "Holder", "Rewards": [{"Level": 1}, {"Nmae": "x"}]}]}]})",
       "(Holder).Rewards[1].Nmae: no such field"},
      {R"({"objects": [{"components": [{"type": "Holder", "Marker": 3}]}]})",
       "(Holder).Marker: expected the id of an object in this file, found an integer"},
      {R"({"objects": [{"id": "x"}, {"components": [{"type": "Holder", "Anchor": "x/Nope"}]}]})",
       "(Holder).Anchor: object \"x\" has no child at \"Nope\""},
      {R"({"objects": [{"components": [{"type": "Holder", "PrfThing": ["Thing"]}]}]})",
       "(Holder).PrfThing: expected the name of an object template, found a list"},
      {R"({"objects": [{"id": ""}]})", ".id: expected a non-empty text"},
      {R"({"objects": [{"id": "a/b"}]})", ".id: an id cannot hold '/'"},
      {R"({"objects": [{"position": [1e300, 0, 0]}]})", ".position[0]: expected a finite number, found a number"},
      {R"({"objects": [{"scale": [1, 2, null]}]})", ".scale[2]: expected a number, found null"},
      {R"({"objects": [{"layer": 4294967297}]})", ".layer: expected a layer name"},
      {R"({"objects": [{"prefab": 3}]})", "objects[0].prefab: expected the name of an object template"},
      {R"({"objects": [{"prefab": "../x"}]})", "object template name \"../x\" is not a template name"},
      {R"({"objects": [{"prefab": "Thing", "set": {"Inner:Holder": {"Helth": 1}}}]})",
       ".set.Inner:Holder.Helth: no such field"},
      {R"({"objects": [{"prefab": "Thing", "set": {"Inner:Camera": {}}}]})", ".set.Inner:Camera: no Camera there"},
      {R"({"objects": [{"prefab": "Selfish"}]})",
       "objects[0].prefab: object template \"Selfish\": Selfish.json: root \"Selfish\".children[0].prefab: object "
       "template \"Selfish\": the template holds an instance of itself"},
      {R"({"objects": [{"prefab": "Ping"}]})",
       "object template \"Pong\": Pong.json: root \"Pong\".children[0].prefab: object template \"Ping\": the template "
       "holds an instance of itself"},
      {R"({"objects": [{"prefab": "Broken"}]})", "Broken.json: not valid JSON"},
      {R"({"objects": [{"prefab": "Huge"}]})", "Huge.json: not valid JSON"},
      {R"({"objects": [{"prefab": "Folder"}]})", "Folder.json: a folder, not an object template"},
      {R"({"objects": [{"prefab": "Untyped"}]})",
       "object template \"Untyped\": Untyped.json: root \"GameObject\".components[0].type"},
      {R"({"settings": []})", "settings: expected an object"},
      {R"({"settings": {"layers": "Ground"}})", "settings.layers: expected a list of layer names"},
      {R"({"scene": {}})", "scene: no such key of a scene file"},
      {R"({"objects": [{"prefab": "Thing", "set": 5}]})",
       "objects[0] (Thing).set: expected an object of component overrides"},
      {R"({"objects": [{"prefab": "Thing", "set": {"Inner:Holder": {"enabled": "no"}}}]})",
       ".set.Inner:Holder.enabled: expected true or false"},
      {R"({"objects": [{"components": [{"type": "Holder", "enabled": 0}]}]})",
       "(Holder).enabled: expected true or false"},
      {R"({"objects": [{"components": [{"type": "Transform"}]}]})",
       ".components[0].type: every object already has its Transform"},
      {R"({"objects": [{"id": "a", "components": [{"type": "Holder", "Items": ["a", "ghost"]}]}]})",
       "(Holder).Items[1]: no object with id \"ghost\""},
      {R"({"settings": {"layers": [)" + ManyLayers(40) + "]}}", "too many layers"},
      {Nested(300), "test.json: objects[0]: children nest deeper than 256 levels"},
      {Nested(100), ""},
      {"\xEF\xBB\xBF{\"objects\": [{\"name\": \"AfterAMark\"}]}", ""},
      {R"({"objects": [{"prefab": "Spawner"}]})", ""},
  };
  for (const Case& c : cases) {
    std::string err = Load(c.text);
    // True when the message is the empty string, that is, when the text must load.
    if (!*c.message) {
      EXPECT_EQ(err, "")
          << "fine: a hundred levels of children, a byte-order mark, a template that names itself in a field";
      // A good load has replaced the scene, so the address for later rows has to be taken anew;
      // otherwise the next refused file would be compared with a scene that is no longer current.
      before = rt.GetScene();
      continue;
    }
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err << "\nwanted: " << c.message;
    EXPECT_EQ(rt.GetScene(), before) << "a bad file leaves the current scene in place";
  }
}

// A template `depth` levels of children deep whose innermost child is an instance of `next`.
std::string DeepTemplate(int depth, const std::string& next) {
  std::string text = R"({"name": "Deep", "children": [)";
  // Starts at 1 because the root already opened the first list; the closing loop must match. A
  // depth of 50 writes 50 objects of its own plus the innermost child, which is either an empty
  // object or the root of the next template.
  for (int i = 1; i < depth; ++i) text += R"({"children": [)";
  text += next.empty() ? "{}" : R"({"prefab": ")" + next + R"("})";
  for (int i = 1; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Limits that hold across template files: each file is small and fine on its own, together they
// used to overflow the stack (a chain of deep templates) or run out of memory (templates fanning out).
TEST_F(SceneFileTest, TemplateChainsAreLimitedAcrossFilesAndTheSceneIsKept) {
  // Each file stays under the limit of 256 with its 250 levels, but the next template continues
  // from the depth reached, so the limit is passed inside Chain1. The last template gets no
  // successor, which ends the chain.
  for (int i = 0; i < 40; ++i)
    rt.Prefabs().Add("Chain" + std::to_string(i), DeepTemplate(250, i + 1 < 40 ? "Chain" + std::to_string(i + 1) : ""));
  // Three times 50 levels is 150 in total, below the limit, so this chain must load.
  for (int i = 0; i < 3; ++i)
    rt.Prefabs().Add("Short" + std::to_string(i), DeepTemplate(50, i + 1 < 3 ? "Short" + std::to_string(i + 1) : ""));
  // Every template holds ten instances of the next, up to Fan7, which holds none. That would make
  // 1 + 10 + ... + 10^7, about 11 million objects, at a nesting of only eight levels, so the limit
  // on depth cannot stop it and the limit on objects has to.
  for (int i = 0; i < 8; ++i) {
    std::string children;
    for (int c = 0; i + 1 < 8 && c < 10; ++c)
      children += std::string(c ? ", " : "") + R"({"prefab": "Fan)" + std::to_string(i + 1) + "\"}";
    rt.Prefabs().Add("Fan" + std::to_string(i), R"({"name": "Fan", "children": [)" + children + "]}");
  }
  Scene* before = rt.GetScene();
  const struct {
    const char* text;
    // Parts that must each occur in the error; an empty list marks a scene that has to load. That
    // row must stay last, because the scene it loads replaces the one remembered above, which is
    // not taken anew.
    std::vector<std::string> says;
  } cases[] = {
      {R"({"objects": [{"prefab": "Chain0"}]})",
       {"objects[0].prefab: object template \"Chain0\": ", "object template \"Chain1\": ",
        "children nest deeper than 256 levels"}},
      {R"({"objects": [{"prefab": "Fan0"}]})",
       {"objects[0].prefab: object template \"Fan0\": ", "object template \"Fan4\": ",
        "the scene would hold more than 100000 objects"}},
      {R"({"objects": [{"prefab": "Short0"}]})", {}},
  };
  for (const auto& c : cases) {
    const std::string err = Load(c.text);
    if (c.says.empty()) {
      EXPECT_EQ(err, "") << "150 levels through three templates are fine";
      // Each of the three templates brings 50 objects, and the innermost empty child of the last
      // one makes 151. The root of a nested template takes the place of the child that names it,
      // so it is not counted twice.
      EXPECT_EQ(rt.GetScene()->ObjectCount(), 151u);
      continue;
    }
    for (const std::string& part : c.says)
      EXPECT_NE(err.find(part), std::string::npos) << "got: " << err.substr(0, 2000) << "\nwanted: " << part;
    EXPECT_EQ(rt.GetScene(), before) << "the refused scene leaves the current one in place";
  }
}

// Builds its own Runtime over a temporary asset folder in place of the shared fixture, since scene
// names are looked up as files beneath it.
TEST(SceneFilesByName, MissingFilesAndNamesThatAreNoSceneNamesAreRefusedAndAFailedReloadKeepsTheScene) {
  const sigiltest::TempFolder temp("sigil-scenes");
  const std::filesystem::path& assets = temp.Path();
  std::filesystem::create_directories(assets / "scenes" / "Folder.json");
  std::ofstream(assets / "scenes" / "Good.json") << R"({"objects": [{"name": "Kept"}]})";
  std::ofstream(assets / "scenes" / "Empty.json").close();
  Runtime rt(Services::Fakes(), {assets, 1});
  // "../scenes/Good" would lead to a file that exists, so its refusal shows that the name itself
  // is checked, not just the file. The Missing row must stay first: its message is used again at
  // the end.
  const std::pair<const char*, std::string> rows[] = {
      {"Missing", (assets / "scenes" / "Missing.json").string() + ": no such scene file"},
      {"Folder", (assets / "scenes" / "Folder.json").string() + ": a folder, not a scene file"},
      {"Empty", (assets / "scenes" / "Empty.json").string() + ": not valid JSON"},
      {"", "\"\" is not a scene name"},
      {"../scenes/Good", "\"../scenes/Good\" is not a scene name"},
      {"sub/Good", "\"sub/Good\" is not a scene name"},
  };
  for (const auto& [name, says] : rows) {
    // Stays in place if nothing is thrown, so a load that wrongly succeeds fails the check with a
    // readable text.
    std::string error = "(loaded)";
    try {
      rt.LoadScene(name);
    } catch (const LoadError& e) {
      error = e.what();
    }
    // Searching backwards from position 0 can match only at the start, so this requires the
    // message to begin with the expected text.
    EXPECT_EQ(error.rfind(says, 0), 0u) << "got: " << error << "\nwanted: " << says;
  }
  Scene& good = rt.LoadScene("Good");
  rt.RequestSceneLoad("Missing");
  // The request is carried out during the step. Its failure goes to the log instead of being
  // thrown, since no caller is waiting for it.
  rt.Step(kFrame);
  EXPECT_EQ(rt.GetScene(), &good) << "a reload that fails keeps the scene being played";
  EXPECT_NE(good.Find("Kept"), nullptr);
  EXPECT_EQ(rt.GetLog().Count("scene reload failed: " + rows[0].second), 1u);
}

}  // namespace
