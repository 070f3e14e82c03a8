// Local and recording backends of the outside SDKs.
#include "engine/services/Sdks.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace engine {

LocalPublisherSdk::LocalPublisherSdk(std::filesystem::path file, Log& log, std::string advertisingId)
    : mFile(std::move(file)), mLog(log), mAdvertisingId(std::move(advertisingId)) {}

void LocalPublisherSdk::Send(const char* kind, int level) {
  nlohmann::json line = {{"event", kind}, {"level", level}};
  std::string text = line.dump();
  mLog.Write("publisher: " + text);
  if (mFile.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(mFile.parent_path(), ec);
  std::ofstream out(mFile, std::ios::app);
  out << text << '\n';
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
