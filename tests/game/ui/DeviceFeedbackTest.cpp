// Haptic trains (off, dropped, forced, cut by a refresh), the one-shot audio pool, the sky
// palette per level and screen wake, on a scene of just these services and the preferences.
#include "ScreensFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/MemoryPreferences.h"
#include "game/GameModule.h"
#include "game/ui/ColorPaletteManager.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/Utility.h"
#include "support/RuntimeTest.h"

namespace {

// No source plays on waking, so a playing one means PlayAudio started it. The four palettes differ
// only in the red of their first colour, 0.1 to 0.4, which is enough to tell which one is in use.
constexpr const char* kScene = R"({"objects": [
  {"name": "Services", "components": [
    {"type": "CommonSaves"}, {"type": "Utility"}, {"type": "ScreenNeverSleep"},
    {"type": "InGameAudioControl", "source": ["s0", "s1", "s2"]},
    {"type": "ColorPaletteManager", "Palettes": [
      {"Skybox": {"colors": [[0.1, 0, 0, 1], [1, 1, 1, 1]]}}, {"Skybox": {"colors": [[0.2, 0, 0, 1], [1, 1, 1, 1]]}},
      {"Skybox": {"colors": [[0.3, 0, 0, 1], [1, 1, 1, 1]]}}, {"Skybox": {"colors": [[0.4, 0, 0, 1], [1, 1, 1, 1]]}}]}]},
  {"name": "Source0", "id": "s0", "components": [{"type": "AudioSource", "playOnAwake": false}]},
  {"name": "Source1", "id": "s1", "components": [{"type": "AudioSource", "playOnAwake": false}]},
  {"name": "Source2", "id": "s2", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})";

// 0.05 s of game time is three frames.
class DeviceFeedbackTest : public sigiltest::RuntimeTest {
 protected:
  // The component types must be registered before the scene text that names them is loaded. The
  // one frame lets the services start before a test uses them.
  DeviceFeedbackTest() {
    screenstest::RegisterEverything(rt);
    rt.LoadSceneFromText(kScene, "Services");
    Frame();
  }
  // The count runs from the start of the test and is never reset, so the tests compare totals. The
  // cast relies on the runtime's device service being the recording one.
  std::size_t Pulses() { return static_cast<engine::RecordingDeviceFeedback&>(*rt.GetServices().device).haptics; }
  // Writes only the preference; the haptics take it up at the next Refresh.
  void SetVibration(bool on) { rt.GetPreferences().SetInt("PREF_VIBRATION", on ? 1 : 0); }
  game::Utility& Haptics() { return *game::Utility::instance; }
  engine::AudioSource& Source(int i) {
    return *rt.GetScene()->Find("Source" + std::to_string(i))->GetComponent<engine::AudioSource>();
  }
};

TEST_F(DeviceFeedbackTest, HapticsAreOffUntilARefreshTakesTheSwitch) {
  Haptics().Haptic(1, false);
  Frames(10);
  EXPECT_EQ(Pulses(), 0u) << "off until the first refresh";

  SetVibration(false);
  Haptics().Refresh();
  Haptics().Haptic(3, true);
  Haptics().Haptic(1, false);
  SetVibration(true);
  Haptics().Haptic(3, true);
  Frames(20);
  EXPECT_EQ(Pulses(), 0u) << "switch off, forced or not, and on again without a refresh";

  Haptics().Refresh();
  Haptics().Haptic(1, false);
  EXPECT_EQ(Pulses(), 1u);
}

TEST_F(DeviceFeedbackTest, ATrainDropsUnforcedRequestsAndAForcedOneRunsBesideIt) {
  // The test never writes the preference, and the pulses that follow show that an unset switch
  // counts as on.
  Haptics().Refresh();
  Haptics().Haptic(3, false);
  EXPECT_EQ(Pulses(), 1u) << "the first pulse at once";
  EXPECT_TRUE(Haptics().IsHapticWorking);
  Frames(3);
  EXPECT_EQ(Pulses(), 2u) << "0.05 s later";
  Haptics().Haptic(2, false);
  EXPECT_EQ(Pulses(), 2u) << "dropped, not queued";
  Frames(3);
  EXPECT_EQ(Pulses(), 3u);
  EXPECT_TRUE(Haptics().IsHapticWorking);
  // The pulses fall at frames 0, 3 and 6, but the flag clears only at frame 9, one interval after
  // the last: 3 * 0.05 s = 0.15 s.
  Frames(3);
  EXPECT_FALSE(Haptics().IsHapticWorking) << "over 0.15 s after it began";
  // Frames enough for the refused train of two to show up, had it been kept for later.
  Frames(10);
  EXPECT_EQ(Pulses(), 3u);

  Haptics().Haptic(2, false);
  Haptics().Haptic(3, true);  // the win's train
  // Three from before, plus the first pulse of each new train at once.
  EXPECT_EQ(Pulses(), 5u);
  // Frame 3 brings one pulse from each train and frame 6 the forced train's last, so 5 + 2 + 1 =
  // 8.
  Frames(6);
  EXPECT_EQ(Pulses(), 8u);
  EXPECT_FALSE(Haptics().IsHapticWorking) << "the shorter train ended and cleared the flag";
  // Both trains share the one flag, so whichever ends first opens the way for unforced requests.
  Haptics().Haptic(1, false);
  EXPECT_EQ(Pulses(), 9u) << "so an unforced request gets through while the forced one plays on";

  Haptics().Haptic(0, false);
  EXPECT_EQ(Pulses(), 9u);
}

TEST_F(DeviceFeedbackTest, ARefreshCutsATrainAtOnce) {
  Haptics().Refresh();
  Haptics().Haptic(3, true);
  // Pulses at frames 0 and 3 are out, and the third would come at frame 6, so the refresh lands in
  // the middle of the train.
  Frames(3);
  EXPECT_EQ(Pulses(), 2u);
  SetVibration(false);
  Haptics().Refresh();  // what the settings' vibration switch does
  EXPECT_FALSE(Haptics().IsHapticWorking);
  Frames(20);
  EXPECT_EQ(Pulses(), 2u);
}

TEST_F(DeviceFeedbackTest, TheAudioPoolPlaysOnTheFirstIdleSourceAndObeysTheSoundSwitch) {
  game::InGameAudioControl& audio = *game::InGameAudioControl::instance;
  const engine::AudioClip clip{"click"};
  // Takes effect at the next PlayAudio without any refresh, unlike the vibration switch.
  rt.GetPreferences().SetInt("PREF_SOUND", 0);
  audio.PlayAudio(clip);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Source(i).IsPlaying()) << "sound off";

  rt.GetPreferences().SetInt("PREF_SOUND", 1);
  // Sources 1 and 2 are enabled and idle here, yet disabling the first must silence them too.
  Source(0).SetEnabled(false);
  audio.PlayAudio(clip);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Source(i).IsPlaying()) << "the first source is the pool's mute";
  Source(0).SetEnabled(true);

  // After sound n the first n sources play. No frame is stepped between the sounds, so no clip can
  // end and free its source for the fourth.
  for (int n = 1; n <= 4; ++n) {
    audio.PlayAudio(clip);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Source(i).IsPlaying(), i < n) << "sound " << n << ", source " << i;
  }
  for (int i = 0; i < 3; ++i) {
    // A single voice on each source shows that the fourth sound wasn't layered onto a busy one.
    // The assertion also guards the index below.
    ASSERT_EQ(Source(i).Voices().size(), 1u) << "the fourth sound was dropped";
    EXPECT_EQ(Source(i).Voices()[0].clip, clip);
    EXPECT_FLOAT_EQ(Source(i).GetVolume(), 0.5f);
  }
}

TEST_F(DeviceFeedbackTest, TheSkyCyclesWithTheUncroppedLevelAndTheScreenNeverSleeps) {
  EXPECT_EQ(rt.GetServices().screen->SleepTimeout(), engine::Screen::NeverSleep);
  game::ColorPaletteManager& palettes = *game::ColorPaletteManager::instance;
  // Reads the scene's render settings and not the palette list, so it sees what SetPalette really
  // applied.
  auto skyRed = [&] { return rt.GetScene()->GetSystem<engine::RenderSettings>().GetSkybox().colors.at(0).r; };
  // Levels shown as 1, 5 and 9 share a sky with four palettes.
  const std::pair<int, float> cases[] = {{0, 0.1f}, {4, 0.1f}, {8, 0.1f}, {1, 0.2f}, {7, 0.4f}, {33, 0.2f}};
  // Levels count from 0 and pick the palette by their remainder over four: 7 gives 3, red 0.4, and
  // 33 gives 1, red 0.2.
  for (const auto& [level, red] : cases) {
    palettes.SetPalette(level);
    EXPECT_FLOAT_EQ(skyRed(), red) << "level " << level;
  }
}

}  // namespace
