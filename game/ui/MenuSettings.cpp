// Settings panel switches over the saved preferences.
#include "game/ui/MenuSettings.h"

#include "game/flow/CommonSaves.h"
#include "game/ui/InGameAudioControl.h"
#include "game/ui/MainSceneMenuTransition.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/Utility.h"

namespace game {

// Mirrors two saved switches, sound and vibration, in the pictures, the audio sources and Utility.
// A click stores the flipped value in CommonSaves and calls Refresh, which reads both switches
// back, so the panel holds no copy of them. CommonSaves and Utility must exist by the time Start
// runs.
void MenuSettings::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v("imgSoundOff", imgSoundOff);
  v("imgSoundOn", imgSoundOn);
  v("imgVibrationOff", imgVibrationOff);
  v("imgVibrationOn", imgVibrationOn);
  v("imgSentivityOff", imgSentivityOff);
  v("imgSentivityOn", imgSentivityOn);
  v("SoundsParent", SoundsParent);
  v("Sounds", Sounds);
}

void MenuSettings::Awake() {
  ReportUnset(*this, "MenuSettings",
              {{"imgSoundOff", bool(imgSoundOff)},
               {"imgSoundOn", bool(imgSoundOn)},
               {"imgVibrationOff", bool(imgVibrationOff)},
               {"imgVibrationOn", bool(imgVibrationOn)}});
}

void MenuSettings::Start() {
  // The sources found are added to those already listed in Sounds. They are gathered before
  // Refresh so that the stored sound state reaches them at once.
  if (SoundsParent)
    for (engine::AudioSource* source :
         SoundsParent->GetGameObject().GetComponentsInChildren<engine::AudioSource>(false))
      Sounds.emplace_back(source);
  Refresh();
}

void MenuSettings::Refresh() {
  const bool sound = CommonSaves::instance->GetSoundState();
  SetShown(imgSoundOff, !sound);
  SetShown(imgSoundOn, sound);
  for (auto& source : Sounds)
    if (source) source->SetEnabled(sound);

  const bool vibration = CommonSaves::instance->GetVibrationState();
  SetShown(imgVibrationOff, !vibration);
  SetShown(imgVibrationOn, vibration);
  SetShown(imgSentivityOff, !vibration);
  SetShown(imgSentivityOn, vibration);

  // Comes after both setters' values are stored, since Refresh runs only at start and after a
  // change has been saved.
  Utility::instance->Refresh();
}

void MenuSettings::OnClick_ChangeSoundState() {
  CommonSaves::instance->SetSoundState(!CommonSaves::instance->GetSoundState());
  Refresh();
}

void MenuSettings::OnClick_ChangeVibrationState() {
  CommonSaves::instance->SetVibrationState(!CommonSaves::instance->GetVibrationState());
  Refresh();
}

void MenuSettings::OnClick_SetSentivity() { OnClick_ChangeVibrationState(); }

void MenuSettings::OnClick_Back() {
  InGameAudioControl::Cue("button");
  MainSceneMenuTransition::instance->Activate(0);
}

}  // namespace game
