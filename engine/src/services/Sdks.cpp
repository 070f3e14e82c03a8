// Local and recording backends of the outside SDKs.
#include "engine/services/Sdks.h"

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"
#include "engine/services/SafeFile.h"

namespace engine {

LocalPublisherSdk::LocalPublisherSdk(std::filesystem::path file, Log& log, std::string advertisingId)
    : mFile(std::move(file)), mLog(log), mAdvertisingId(std::move(advertisingId)) {}

void LocalPublisherSdk::Send(const char* kind, int level) {
  nlohmann::json line = {{"event", kind}, {"level", level}};
  std::string text = line.dump();
  mLog.Write("publisher: " + text);
  if (mFile.empty()) return;
  // A level's end is what the publisher counts: that line is on disk before the game goes on.
  const bool levelEnd = std::string_view(kind) != "started";
  FileResult result = AppendLine(mFile, text, levelEnd);
  if (!result.ok() && !mComplained) {
    mComplained = true;  // once: the same trouble would repeat at every level
    mLog.Write("publisher: level events are not kept: " + result.error);
  }
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
  mInitialized = true;
  mOnHideGame = std::move(onHideGame);
  if (onInitComplete) onInitComplete();
}

void RecordingSocialSdk::Init(std::function<void()> complete, std::function<void(bool)> hide) {
  ++initCalls;
  onInitComplete = complete;
  onHideGame = std::move(hide);
  initialized = initSucceeds;
  if (complete) complete();
}

}  // namespace engine
