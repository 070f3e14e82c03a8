// The service bundles: local backends for the game, recording fakes for tests.
#include "engine/services/Services.h"

#include "engine/services/FilePreferences.h"
#include "engine/services/MemoryPreferences.h"

namespace engine {

// Both builders start from a default Services and fill the same slots, so callers can use either
// bundle alike. Local ties preferences and publisher events to files under dataDir, while Fakes
// swaps in memory stores and recorders.
Services Services::Local(const std::filesystem::path& dataDir, const std::filesystem::path& resourcesDir) {
  Services s;
  // Preferences and publisher keep this Log itself, not the local s, which is gone once the bundle
  // is returned; the Log must outlive both.
  Log* log = s.log.get();
  s.preferences = std::make_unique<FilePreferences>(dataDir / "preferences.json",
                                                    [log](const std::string& line) { log->Write(line); });
  s.resources = std::make_unique<FolderResources>(resourcesDir);
  s.dataFolder = std::make_unique<DataFolder>(dataDir);
  s.device = std::make_unique<NullDeviceFeedback>();
  s.publisher = std::make_unique<LocalPublisherSdk>(dataDir / "publisher-events.jsonl", *log);
  s.social = std::make_unique<LocalSocialSdk>();
  s.analytics = std::make_unique<RecordingAnalyticsSdk>();
  return s;
}

Services Services::Fakes(const std::filesystem::path& dataDir) {
  Services s;
  s.preferences = std::make_unique<MemoryPreferences>();
  s.resources = std::make_unique<MemoryResources>();
  // An empty dataDir falls back to the system's temporary directory.
  s.dataFolder = std::make_unique<DataFolder>(dataDir.empty() ? std::filesystem::temp_directory_path() : dataDir);
  s.device = std::make_unique<RecordingDeviceFeedback>();
  s.publisher = std::make_unique<RecordingPublisherSdk>();
  s.social = std::make_unique<RecordingSocialSdk>();
  s.analytics = std::make_unique<RecordingAnalyticsSdk>();
  return s;
}

}  // namespace engine
