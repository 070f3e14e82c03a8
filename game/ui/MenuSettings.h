// The settings panel: sound and vibration switches mirrored in on/off pictures; sound mutes the
// menu's audio sources, vibration goes to the haptics. Leans on CommonSaves and Utility.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class MenuSettings : public engine::Component {
 public:
  engine::Ref<engine::GameObject> imgSoundOff;
  engine::Ref<engine::GameObject> imgSoundOn;
  engine::Ref<engine::GameObject> imgVibrationOff;
  engine::Ref<engine::GameObject> imgVibrationOn;
  // Optional: the sensitivity button flips vibration, so it shows vibration's state too.
  engine::Ref<engine::GameObject> imgSentivityOff;
  engine::Ref<engine::GameObject> imgSentivityOn;
  engine::Ref<engine::Transform> SoundsParent;  // may be left empty
  std::vector<engine::Ref<engine::AudioSource>> Sounds;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  // Before the first frame: the active sources under SoundsParent join Sounds, then Refresh.
  void Start() override;

  // Pictures and sources from the stored switches; the haptics take the vibration switch and
  // drop a train under way.
  void Refresh();
  void OnClick_ChangeSoundState();
  void OnClick_ChangeVibrationState();
  // The sensitivity button flips vibration: no control sets the touch sensitivity.
  void OnClick_SetSentivity();
  void OnClick_Back();
};

}  // namespace game
