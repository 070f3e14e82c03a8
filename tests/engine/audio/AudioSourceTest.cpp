// Audio sources as game code and the front end use them: one-shots that play for their
// clip's length, looping clips, starts handed to the draw, and silence while disabled.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/RuntimeTest.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public sigiltest::RuntimeTest {
 protected:
  AudioSourceTest() {
    RegisterAudioModule(rt);
    scene = &rt.LoadSceneFromText(R"({
      "settings": {"audio": {"clips": {"hit": 0.5, "music": 2}, "defaultClipLength": 0.25}},
      "objects": [
        {"name": "Sfx", "components": [{"type": "AudioSource", "volume": 0.8, "playOnAwake": false}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": true}]}]})",
                                  "Audio");
    sfx = scene->Find("Sfx")->GetComponent<AudioSource>();
    music = scene->Find("Music")->GetComponent<AudioSource>();
  }
  // One frame; returns the clips the front end is told to start at its draw.
  std::vector<std::string> Frame() {
    std::vector<std::string> started;
    rt.Step(kFrame, [&](Scene& s) {
      for (const AudioStart& a : s.GetSystem<AudioSystem>().Started()) started.push_back(a.clip.name);
    });
    return started;
  }

  Scene* scene;
  AudioSource* sfx;
  AudioSource* music;
};

TEST_F(AudioSourceTest, OneShotPlaysForItsClipsLengthAndIsReportedAtTheNextDraw) {
  EXPECT_EQ(Frame(), std::vector<std::string>{"music"});  // play on awake, at scene load
  EXPECT_FALSE(sfx->IsPlaying());

  sfx->PlayOneShot(AudioClip{"hit"}, 0.5f);
  EXPECT_TRUE(sfx->IsPlaying());
  EXPECT_EQ(Frame(), std::vector<std::string>{"hit"});
  const AudioStart& hit = scene->GetSystem<AudioSystem>().Started()[0];
  EXPECT_FLOAT_EQ(hit.volume, 0.4f);  // 0.5 × the source's 0.8
  EXPECT_EQ(hit.source.Get(), sfx);
  EXPECT_TRUE(hit.oneShot);
  EXPECT_TRUE(Frame().empty());  // reported once

  Frames(27);  // 29 frames of the half second gone
  EXPECT_TRUE(sfx->IsPlaying());
  Frames(1);
  EXPECT_FALSE(sfx->IsPlaying());

  sfx->PlayOneShot(AudioClip{"unlisted"});  // the default length
  Frames(14);
  EXPECT_TRUE(sfx->IsPlaying());
  Frames(1);
  EXPECT_FALSE(sfx->IsPlaying());

  // The looping clip plays on through all of it, its play head wrapping.
  Frames(100);  // 146 frames since the load
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->GetTime(), 146 * kFrame - 2.0f, 1e-3f);
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothing) {
  Frame();
  sfx->SetEnabled(false);
  sfx->SetClip(AudioClip{"hit"});
  sfx->Play();
  sfx->PlayOneShot(AudioClip{"hit"});
  EXPECT_FALSE(sfx->IsPlaying());
  EXPECT_TRUE(Frame().empty());

  music->SetEnabled(false);  // silences what was playing
  EXPECT_FALSE(music->IsPlaying());
  music->GetGameObject().SetActive(false);
  music->SetEnabled(true);  // enabled but inactive: still silent
  music->PlayOneShot(AudioClip{"hit"});
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(Frame().empty());

  music->GetGameObject().SetActive(true);  // back: play on awake starts the clip again
  EXPECT_EQ(Frame(), std::vector<std::string>{"music"});
  EXPECT_EQ(scene->GetSystem<AudioSystem>().Sources().size(), 2u);
}

TEST_F(AudioSourceTest, BadAudioSectionsNameTheField) {
  const std::pair<const char*, const char*> rows[] = {
      {R"({"clips": {"hit": "long"}})", "Bad.json: settings.audio.clips.hit: expected a length in seconds above 0"},
      {R"({"clips": {"hit": 1e300}})", "Bad.json: settings.audio.clips.hit: expected a length in seconds above 0"},
      {R"({"clips": ["hit"]})", "Bad.json: settings.audio.clips: expected an object of clip names and lengths"},
      {R"({"defaultClipLength": 0})",
       "Bad.json: settings.audio.defaultClipLength: expected a length in seconds above 0"},
      {R"({"defaultClipLenght": 1})", "Bad.json: settings.audio.defaultClipLenght: no such field"},
      {R"("loud")", "Bad.json: settings.audio: expected an object"},
  };
  for (const auto& [section, says] : rows) {
    try {
      rt.LoadSceneFromText(std::string(R"({"settings": {"audio": )") + section + "}}", "Bad");
      ADD_FAILURE() << section << " loaded";
    } catch (const LoadError& e) {
      EXPECT_THAT(e.what(), HasSubstr(says));
    }
  }
}

TEST_F(AudioSourceTest, BadClipLengthFailsTheLoad) {
  try {
    rt.LoadSceneFromText(R"({"settings": {"audio": {"clips": {"hit": -1}}}})", "Bad");
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Bad.json: settings.audio.clips.hit: expected a length in seconds above 0"));
  }
}

}  // namespace
}  // namespace engine
