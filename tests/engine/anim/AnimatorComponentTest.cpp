// The Animator component in a running scene: when a trigger takes effect within a frame,
// which animators are stepped, rebind, controller files by name and their errors.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/RuntimeTest.h"
#include "support/ShippedAssets.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The step the expected times are worked out from: 30 frames come to half a second.
constexpr float kFrame = 1.0f / 60.0f;
const char* kEnemy = "controllers/enemy.controller.json";

class AnimatorComponent : public sigiltest::RuntimeTest {
 protected:
  // The options are a parameter so that a derived fixture can point the runtime at another assets
  // folder; the services are fakes either way.
  explicit AnimatorComponent(RuntimeOptions options = sigiltest::ShippedOptions())
      : RuntimeTest(Services::Fakes(), std::move(options)) {
    // Registered ahead of the scene, so the module is in place for animators made in code and for
    // those named in scene text.
    RegisterAnimModule(rt);
    scene = &rt.NewScene("Test");
  }
  // SetController throws LoadError when the assets folder has no such file, which the bad-file
  // fixture below relies on.
  Animator& MakeEnemy(const char* name = "Enemy") {
    Animator& a = *scene->CreateGameObject(name).AddComponent<Animator>();
    a.SetController(kEnemy);
    return a;
  }
  // Set once in the constructor and not updated by LoadSceneFromText: a test that loads a scene
  // must use the reference it returns.
  Scene* scene;
};

// Notes the animator's state in each phase of the frame; fires a trigger from Update on request.
class PhaseWatcher : public Component {
 public:
  // Must be set before the first frame, since Note dereferences it unchecked.
  Animator* animator = nullptr;
  // Cleared as it is used, so one request fires one trigger.
  bool fireInUpdate = false;
  // One entry per phase, the phase and then the state's name, such as "late Dodging Back".
  std::vector<std::string> journal;

  void Start() override { StartSequence(Watch()); }
  void Update() override {
    // The comma keeps both actions under the if. The trigger is set before the note, so the
    // "update" entry shows the state just after SetTrigger.
    if (fireInUpdate) animator->SetTrigger("DodgeBack"), fireInUpdate = false;
    Note("update");
  }
  void LateUpdate() override { Note("late"); }
  TimedSequence Watch() {
    for (;;) {
      // The wait comes first in each pass, so the endless loop hands control back every frame and
      // makes one entry per frame.
      co_await NextFrame();
      Note("sequence");
    }
  }
  void Note(const char* phase) { journal.push_back(std::string(phase) + " " + animator->CurrentStateName()); }
};

TEST_F(AnimatorComponent, TriggerFromUpdateChangesTheStateAtThatFramesAnimatorStep) {
  Animator& a = MakeEnemy();
  auto* w = a.GetGameObject().AddComponent<PhaseWatcher>();
  w->animator = &a;
  // Lets Start run and the sequence settle into its wait; the entries made meanwhile are then
  // dropped so that the journal holds a single frame.
  Frames(2);
  w->journal.clear();

  w->fireInUpdate = true;
  Frames(1);
  // The new state shows up only in LateUpdate: the animator steps after Update and the sequences,
  // and before LateUpdate.
  EXPECT_THAT(w->journal, ElementsAre("update Idle", "sequence Idle", "late Dodging Back"));
}

TEST_F(AnimatorComponent, OnlyActiveAndEnabledAnimatorsAdvance) {
  Animator& on = MakeEnemy("On");
  Animator& disabled = MakeEnemy("Disabled");
  Animator& inactive = MakeEnemy("Inactive");
  disabled.SetEnabled(false);
  inactive.GetGameObject().SetActive(false);
  Frames(30);
  // Half a second of a 1.6 s state is 0.3125 of its length; the tolerance allows for rounding over
  // 30 additions.
  EXPECT_NEAR(on.NormalizedTime(), 30 * kFrame / 1.6f, 1e-4);  // Idle lasts 1.6 s
  // Compared exactly, because an animator that is not stepped must stay at its starting zero.
  EXPECT_EQ(disabled.NormalizedTime(), 0.0f);
  EXPECT_EQ(inactive.NormalizedTime(), 0.0f);

  disabled.SetEnabled(true);
  Frames(1);
  EXPECT_GT(disabled.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorComponent, RebindRestoresParametersAndEntryStateButKeepsSpeed) {
  Animator& a = MakeEnemy();
  // Differs from the default speed of 1, so a Rebind that reset the speed would be noticed.
  a.SetSpeed(1.2f);
  a.SetBool("Walk", true);
  Frames(1);
  // Makes sure there is a changed state and parameter for Rebind to undo.
  ASSERT_EQ(a.CurrentStateName(), "Walk");

  a.Rebind();
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  EXPECT_FALSE(a.GetBool("Walk"));
  EXPECT_EQ(a.GetSpeed(), 1.2f);
  // A frame more proves the parameter was really reset: were "Walk" still true, this step would
  // leave Idle again.
  Frames(1);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorComponent, UndeclaredParameterLogsOneLineAndChangesNothing) {
  Animator& a = MakeEnemy();
  for (int i = 0; i < 3; ++i) a.SetTrigger("Jump");
  EXPECT_FALSE(a.GetBool("Jump"));
  Frames(2);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  // Three SetTrigger calls and one GetBool use the undeclared name, yet a single line is logged,
  // so a mistake repeated each frame does not flood the log.
  EXPECT_EQ(rt.GetLog().Count("\"Jump\""), 1u);
  EXPECT_TRUE(rt.GetLog().Contains("Enemy: "));
}

TEST_F(AnimatorComponent, SceneFileControllersAreParsedOncePerRuntime) {
  const std::string text = R"({"objects": [
    {"name": "A", "components": [{"type": "Animator", "controller": "controllers/enemy.controller.json", "speed": 1.5}]},
    {"name": "B", "components": [{"type": "Animator", "controller": "controllers/enemy.controller.json"}]},
    {"name": "Hands", "components": [{"type": "Animator", "controller": "controllers/hands.controller.json"}]}]})";
  Scene& first = rt.LoadSceneFromText(text, "Level");
  auto* a = first.Find("A")->GetComponent<Animator>();
  auto* b = first.Find("B")->GetComponent<Animator>();
  EXPECT_EQ(a->GetSpeed(), 1.5f);
  EXPECT_EQ(b->GetSpeed(), 1.0f);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  EXPECT_EQ(a->GetController(), b->GetController());
  // Kept as a bare address to compare with after the second load; a and b belong to the first
  // scene and are not used past that point.
  const AnimatorController* shared = a->GetController().get();

  Scene& again = rt.LoadSceneFromText(text, "Level");
  EXPECT_EQ(again.Find("A")->GetComponent<Animator>()->GetController().get(), shared);
  // Six animators over two loads name two different files, so the cache holds two controllers.
  EXPECT_EQ(FindControllerCache(rt)->Size(), 2u);

  auto* hands = again.Find("Hands")->GetComponent<Animator>();
  hands->SetBool("Magic", true);
  Frames(1);
  EXPECT_EQ(hands->CurrentStateName(), "Casting");
}

// An assets folder of its own, made before the runtime that reads it.
struct BadControllerFolder {
  sigiltest::TempFolder assets{"sigil-anim"};
};

// Bases are built in the order listed, so the folder exists before its path is passed to
// AnimatorComponent, and it outlives the runtime on the way down. Swapping the two would read a
// folder that is not yet constructed.
class BadControllerFiles : public BadControllerFolder, public AnimatorComponent {
 protected:
  // Static because it runs while the bases are still being built, before this object's own part
  // exists.
  static RuntimeOptions Assets(const std::filesystem::path& folder) {
    RuntimeOptions o;
    o.assetsDir = folder;
    // A directory with a controller file's name; creating it also makes the "controllers" folder
    // that the next line writes into.
    std::filesystem::create_directories(o.assetsDir / "controllers" / "folder.controller.json");
    // Valid JSON with an empty state list, so the complaint is about "states" although the entry
    // names no state either.
    std::ofstream(o.assetsDir / "controllers" / "broken.controller.json") << R"({"states": [], "entry": "Idle"})";
    return o;
  }
  BadControllerFiles() : AnimatorComponent(Assets(assets.Path())) {}
};

TEST_F(BadControllerFiles, FailTheSceneLoadNamingFieldAndFile) {
  struct Case {
    const char* controller;
    const char* says;
  } cases[] = {
      {"controllers/missing.controller.json", "missing.controller.json: cannot open"},
      {"controllers/broken.controller.json", "broken.controller.json: states: "},
      {"../outside.controller.json", "not a file under the assets folder"},
      {"/etc/passwd", "not a file under the assets folder"},
      {"controllers/folder.controller.json", "folder.controller.json: a folder, not a controller file"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"objects": [{"name": "Enemy", "components": [)") +
                             R"({"type": "Animator", "controller": ")" + c.controller + R"("}]}]})";
    try {
      rt.LoadSceneFromText(text, "Level");
      // Reached only if the load did not throw.
      ADD_FAILURE() << c.controller << " loaded";
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr("\"Enemy\": Animator.controller: ")) << c.controller;
      EXPECT_THAT(e.what(), HasSubstr(c.says));
    }
  }
  // Holds after all five failed loads: a scene that cannot load does not replace the running one.
  EXPECT_EQ(rt.GetScene(), scene);  // the old scene stays

  EXPECT_THROW(MakeEnemy(), LoadError);  // the shipped enemy is not in this folder
  try {
    // No object uses the file here, so the error can come only from the preload list, and the
    // message gives the entry's index.
    rt.LoadSceneFromText(R"({"settings": {"animation": {"preload": ["controllers/broken.controller.json"]}}})",
                         "Level");
    ADD_FAILURE() << "preload of a broken file loaded";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("settings.animation.preload[0]: broken.controller.json: states: "));
  }
  // Here the section itself is malformed: a text in place of a list, a number in place of a name,
  // and a misspelt field.
  const std::pair<const char*, const char*> sections[] = {
      {R"({"preload": "controllers/broken.controller.json"})",
       "settings.animation.preload: expected a list of controller file names"},
      {R"({"preload": [3]})", "settings.animation.preload[0]: expected a controller file name"},
      {R"({"prelaod": []})", "settings.animation.prelaod: no such field"},
  };
  for (const auto& [section, says] : sections) {
    try {
      rt.LoadSceneFromText(std::string(R"({"settings": {"animation": )") + section + "}}", "Level");
      ADD_FAILURE() << section << " loaded";
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(says));
    }
  }
  try {
    rt.LoadSceneFromText(R"({"objects": [{"name": "Enemy", "components": [{"type": "Animator", "controller": 5}]}]})",
                         "Level");
    ADD_FAILURE() << "a controller of a number loaded";
  } catch (const LoadError& e) {
    // A value of the wrong type is reported by the kind of value found, with no file name, as no
    // file was opened.
    EXPECT_THAT(e.what(), HasSubstr("(Animator).controller: expected a text, found an integer"));
  }
}

}  // namespace
}  // namespace engine
