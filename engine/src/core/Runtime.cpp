// The frame loop and scene switching.
#include "engine/core/Runtime.h"
#include "engine/services/FileText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// LayerTable maps layer numbers to names, and Runtime owns the services, the clock, the input and
// one current scene. Step moves time and input on, then takes the scene through a fixed order of
// phases, the draw and the destructions. Scenes are built completely before they replace the old
// one, and a pending scene switch waits until the end of the step.
LayerTable::LayerTable() {
  mNames[0] = "Default";
  mNames[1] = "TransparentFX";
  mNames[2] = "Ignore Raycast";
  mNames[4] = "Water";
  mNames[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const {
  for (int i = 0; i < kMaxLayers; ++i)
    if (!mNames[i].empty() && mNames[i] == name) return i;
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < kMaxLayers ? mNames[layer] : kNone;
}

int LayerTable::Add(std::string name) {
  // Adding a known name gives its existing number, so callers may register the same layer
  // repeatedly.
  if (int l = NameToLayer(name); l >= 0) return l;
  for (int i = 8; i < kMaxLayers; ++i)  // 0-7 are the built-in ones
    if (mNames[i].empty()) {
      mNames[i] = std::move(name);
      return i;
    }
  return -1;
}

Runtime::Runtime(Services services, RuntimeOptions options)
    : mServices(std::move(services)), mOptions(std::move(options)), mRandom(mOptions.seed) {
  if (!mOptions.assetsDir.empty()) mPrefabs.SetFolder(mOptions.assetsDir / "prefabs");
  mRegistry.Add<Transform>("Transform", -10000);
}

// The scene goes first, because its teardown runs component hooks that still reach the log, the
// clock and the registry.
Runtime::~Runtime() { mScene.reset(); }

void Runtime::AddSettingsHandler(std::string section, SettingsHandler handler) {
  mSettingsHandlers[std::move(section)] = std::move(handler);
}

const SettingsHandler* Runtime::FindSettingsHandler(std::string_view section) const {
  auto it = mSettingsHandlers.find(section);
  return it == mSettingsHandlers.end() ? nullptr : &it->second;
}

void Runtime::Install(std::unique_ptr<Scene> scene) {
  mScene.reset();  // the old scene's objects are gone before the new ones wake
  mScene = std::move(scene);
}

Scene& Runtime::NewScene(const std::string& name) {
  Install(std::make_unique<Scene>(*this, name));
  return *mScene;
}

Scene& Runtime::LoadSceneFromText(std::string_view jsonText, const std::string& name) {
  auto scene = std::make_unique<Scene>(*this, name);
  // Loading comes before Install, so a LoadError here leaves the running scene in place.
  std::vector<GameObject*> roots = SceneLoader::LoadInto(*scene, jsonText, name + ".json");
  Install(std::move(scene));
  // Woken only once installed, so Awake and OnEnable already find the new scene as the current
  // one.
  mScene->WakeCreated(roots);
  return *mScene;
}

Scene& Runtime::LoadScene(const std::string& name) {
  // Stricter than template names: no slash at all, so scenes lie directly in the scenes folder.
  if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos)
    throw LoadError("\"" + name + "\" is not a scene name");
  std::filesystem::path file = mOptions.assetsDir / "scenes" / (name + ".json");
  bool opened = false;
  const auto text = ReadFileText(file, opened);
  if (!text) {
    switch (WhyUnread(file, opened)) {
      case UnreadFile::Folder:
        throw LoadError(file.string() + ": a folder, not a scene file");
      case UnreadFile::Missing:
        throw LoadError(file.string() + ": no such scene file");
      case UnreadFile::Unreadable:
        throw LoadError(file.string() + ": cannot read the scene file");
    }
  }
  auto scene = std::make_unique<Scene>(*this, name);
  std::vector<GameObject*> roots = SceneLoader::LoadInto(*scene, *text, file.string());
  Install(std::move(scene));
  mScene->WakeCreated(roots);
  return *mScene;
}

void Runtime::Step(float realDelta, const std::function<void(Scene&)>& draw) {
  mClock.Advance(realDelta);
  mInput.BeginFrame();
  // Time and input have moved on by now, even with no scene to run.
  if (!mScene) return;
  Scene& s = *mScene;
  const float dt = mClock.DeltaTime();
  // Comes before any hook of this frame, so sequences started in Start or Update work with the
  // current frame and time.
  s.Sequences().SetClock(mClock.FrameCount(), mClock.Time());
  s.RunStarts();
  s.RunSystems(FramePhase::Input, dt);
  s.RunSystems(FramePhase::Physics, dt);
  s.RunUpdates();
  s.RunSequences(mClock.FrameCount(), mClock.Time());
  s.RunSystems(FramePhase::Animation, dt);
  s.RunSystems(FramePhase::Effects, dt);
  s.RunLateUpdates();
  s.RunSystems(FramePhase::BeforeDraw, dt);
  if (draw) draw(s);
  // After the draw, so an object destroyed during Update is still drawn in this frame.
  s.RunDestroys(mClock.Time());
  s.RunSystems(FramePhase::EndOfFrame, dt);
  if (!mPendingScene.empty()) {
    std::string name = std::move(mPendingScene);
    // Cleared before loading: a failed load is not tried again every frame, and a request made by
    // the new scene's hooks is not wiped.
    mPendingScene.clear();
    try {
      // Last in the step because it frees the scene that s refers to.
      LoadScene(name);
    } catch (const LoadError& e) {
      GetLog().Write(std::string("scene reload failed: ") + e.what());
    }
  }
}

}  // namespace engine
