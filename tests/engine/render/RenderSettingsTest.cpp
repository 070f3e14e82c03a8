// Sky, fog and ambient light from a scene file's "render" section and changed in play, sky
// palettes held by a component, bad sections, and debug lines expiring in game time.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Each test builds a Runtime on fake services, makes or loads a scene, and reads the render
// systems back from that scene with GetSystem. The level text feeds two paths: its settings
// section fills RenderSettings, while its objects section fills a SkyPalettes component, from
// which a test hands one palette to SetSkybox. Broken sections are judged by the LoadError text
// they raise, and debug lines by stepping the clock one frame at a time. The fixture registers the
// render module and the component type before a test touches a scene.
constexpr float kFrame = 1.0f / 60.0f;

// A scene's sky palettes, one per level, as game code keeps them.
class SkyPalettes : public Component {
 public:
  std::vector<SkyMaterial> Palettes;
  // The name given here has to match the "Palettes" key in the scene text.
  void Fields(FieldVisitor& v) override { v("Palettes", Palettes); }
};

class RenderSettingsTest : public ::testing::Test {
 protected:
  RenderSettingsTest() : rt(Services::Fakes()) {
    RegisterRenderModule(rt);
    rt.Registry().Add<SkyPalettes>("SkyPalettes");
  }
  Runtime rt;
};

// The sky has three colours and the palettes two and four, which covers the accepted range of 2 to
// 4.
const char* kLevel = R"({
  "settings": {"render": {
    "skybox": {"colors": [[0.1, 0.2, 0.6, 1], [0.9, 0.6, 0.4, 1], [0.2, 0.1, 0.1, 1]]},
    "fog": {"enabled": true, "color": [0.7, 0.7, 0.8, 1], "mode": "Linear", "startDistance": 20, "endDistance": 60},
    "ambientLight": [0.3, 0.3, 0.3, 1]}},
  "objects": [{"name": "Palettes", "components": [{"type": "SkyPalettes", "Palettes": [
    {"colors": [[0, 0, 1, 1], [1, 1, 1, 1]]}, {"colors": [[1, 0, 0, 1], [1, 1, 0, 1], [0, 0, 0, 1], [0, 0, 0, 1]]}]}]}]})";

TEST_F(RenderSettingsTest, SceneFileSetsSkyAndFogAndGameCodeChangesThem) {
  Scene& s = rt.LoadSceneFromText(kLevel, "Level");
  RenderSettings& rs = s.GetSystem<RenderSettings>();
  ASSERT_EQ(rs.GetSkybox().colors.size(), 3u);
  // Sample takes a height from 1 at the first colour, through 0, down to -1 at the last.
  EXPECT_EQ(rs.GetSkybox().Sample(1.0f), Color(0.1f, 0.2f, 0.6f, 1));
  EXPECT_EQ(rs.GetSkybox().Sample(0.0f), Color(0.9f, 0.6f, 0.4f, 1));  // the middle colour is the horizon
  EXPECT_TRUE(rs.GetFog());
  EXPECT_EQ(rs.GetFogSettings().mode, FogMode::Linear);
  // Linear fog from 20 to 60 puts distance 40 at (40 - 20) / (60 - 20) = 0.5.
  EXPECT_FLOAT_EQ(rs.GetFogSettings().Amount(40.0f), 0.5f);
  EXPECT_EQ(rs.GetAmbientLight(), Color(0.3f, 0.3f, 0.3f, 1));

  rs.SetFog(false);
  EXPECT_FALSE(rs.GetFog());
  EXPECT_EQ(rs.GetFogSettings().Amount(40.0f), 0.0f);
  EXPECT_EQ(rs.GetFogSettings().endDistance, 60.0f);  // switched off, not forgotten

  // This is a reference into the component's own vector, so it holds only as long as that
  // component does.
  const auto& palettes = s.Find("Palettes")->GetComponent<SkyPalettes>()->Palettes;
  ASSERT_EQ(palettes.size(), 2u);
  rs.SetSkybox(palettes[1]);
  EXPECT_EQ(rs.GetSkybox(), palettes[1]);
  EXPECT_EQ(rs.GetSkybox().Sample(-1.0f), Color(0, 0, 0, 1));

  // Each scene starts from its own file again.
  Scene& again = rt.LoadSceneFromText(kLevel, "Level");
  EXPECT_TRUE(again.GetSystem<RenderSettings>().GetFog());
  EXPECT_EQ(again.GetSystem<RenderSettings>().GetSkybox().colors.size(), 3u);
  // A scene made without a file gets the defaults, and fog is off there.
  EXPECT_FALSE(rt.NewScene().GetSystem<RenderSettings>().GetFog());
}

TEST_F(RenderSettingsTest, BadSectionsNameTheField) {
  struct Case {
    const char* section;
    const char* says;
  } cases[] = {
      {R"({"skybox": {"colors": [[1, 1, 1, 1]]}})", "settings.render.skybox.colors: expected 2 to 4 colours, found 1"},
      {R"({"skybox": {"colors": [[1, 1, 1]]}})", "settings.render.skybox.colors[0]: expected a list of 4 numbers"},
      {R"({"fog": {"mode": "Thick"}})", "settings.render.fog.mode: \"Thick\" is not one of Linear"},
      {R"({"fog": {"enabled": "yes"}})", "settings.render.fog.enabled: expected true or false"},
      {R"({"fogg": true})", "settings.render.fogg: no such field"},
      {R"({"fog": {"mode": 9}})", "settings.render.fog.mode: expected one of Linear"},
      {R"({"fog": {"startDistance": 1e39}})", "settings.render.fog.startDistance: expected a finite number"},
      {R"({"ambientLight": null})", "settings.render.ambientLight: expected a list of 4 numbers"},
      {R"([])", "settings.render: expected an object"},
  };
  // The 1e39 case is finite as a double but beyond the largest float, about 3.4e38, so it must be
  // refused before it turns into infinity.
  for (const Case& c : cases) {
    try {
      // The section becomes the value of "render", and the two closing braces end "settings" and
      // the whole document.
      rt.LoadSceneFromText(std::string(R"({"settings": {"render": )") + c.section + "}}", "Bad");
      ADD_FAILURE() << c.section << " loaded";
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr("Bad.json: " + std::string(c.says)));
    }
  }
}

TEST_F(RenderSettingsTest, DebugLinesLastTheirDurationInGameTime) {
  Scene& s = rt.NewScene("Debug");
  DebugDraw& debug = s.GetSystem<DebugDraw>();
  std::vector<std::size_t> shown;
  // The callback runs inside Step, so shown holds the count at draw time, while debug.Lines() read
  // after Step holds what outlived the frame.
  auto frame = [&] { rt.Step(kFrame, [&](Scene& sc) { shown.push_back(sc.GetSystem<DebugDraw>().Lines().size()); }); };

  debug.DrawRay({0, 0, 0}, {0, 1, 0}, Color(1, 0, 0, 1), 0.5f);
  debug.DrawLine({0, 0, 0}, {1, 0, 0});  // this frame only
  ASSERT_EQ(debug.Lines().size(), 2u);
  EXPECT_EQ(debug.Lines()[0].end, Vector3(0, 1, 0));
  frame();  // the draw of the frame at 1/60 s: both; then the one-frame line goes
  EXPECT_EQ(shown.back(), 2u);
  // With the frame above this makes 29 frames, or 0.483 s, just short of the ray's 0.5 s.
  for (int i = 0; i < 28; ++i) frame();
  EXPECT_EQ(shown.back(), 1u);
  EXPECT_EQ(debug.Lines().size(), 1u);

  rt.GetClock().SetTimeScale(0);  // paused: game time stands, so does the ray
  // Sixty frames would be a full second at normal speed, twice the ray's duration.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(debug.Lines().size(), 1u);
  rt.GetClock().SetTimeScale(1);
  // These bring the total to 31 frames, or 0.517 s; stopping at 30 would land on 0.5 s and hang on
  // float rounding.
  for (int i = 0; i < 2; ++i) frame();
  EXPECT_TRUE(debug.Lines().empty());
}

}  // namespace
}  // namespace engine
