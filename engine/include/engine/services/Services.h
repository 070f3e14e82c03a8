// Services: the platform facilities the game reaches through the runtime, bundled. Local()
// gives the real backends, Fakes() the recording ones tests read back.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/services/DataFolder.h"
#include "engine/services/DeviceFeedback.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Resources.h"
#include "engine/services/Screen.h"
#include "engine/services/Sdks.h"

namespace engine {

struct Services {
  std::unique_ptr<Log> log = std::make_unique<Log>();
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<DataFolder> dataFolder;
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  std::unique_ptr<DeviceFeedback> device;
  std::unique_ptr<PublisherSdk> publisher;
  std::unique_ptr<SocialSdk> social;
  std::unique_ptr<AnalyticsSdk> analytics;

  // Preferences in <dataDir>/preferences.json, text assets under <resourcesDir>, level
  // events appended to <dataDir>/publisher-events.jsonl.
  static Services Local(const std::filesystem::path& dataDir, const std::filesystem::path& resourcesDir);
  // Memory preferences, memory resources, recording device and SDKs; the data folder is `dataDir`.
  static Services Fakes(const std::filesystem::path& dataDir = {});
};

}  // namespace engine
