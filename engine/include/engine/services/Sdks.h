// The outside SDKs the game reports to: the publisher's level events and advertising id, a
// social-network SDK that is started, and an analytics SDK that is only initialised. Each has
// a local backend (events written where a person can read them) and a recording fake.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log;

class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;
  virtual void LevelStarted(int level) = 0;
  virtual void LevelCompleted(int level) = 0;
  virtual void LevelFailed(int level) = 0;
  virtual std::string AdvertisingId() const = 0;
};

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void Initialize() = 0;
};

struct LevelEvent {
  std::string kind;  // "started", "completed", "failed"
  int level;
  bool operator==(const LevelEvent&) const = default;
};

// Appends each level event as a JSON line to <data folder>/publisher-events.jsonl and logs it. The
// file is never opened through a link or as a special file; a level's end is synced to disk.
class LocalPublisherSdk final : public PublisherSdk {
 public:
  LocalPublisherSdk(std::filesystem::path file, Log& log,
                    std::string advertisingId = "00000000-0000-0000-0000-000000000000");
  void LevelStarted(int level) override { Send("started", level); }
  void LevelCompleted(int level) override { Send("completed", level); }
  void LevelFailed(int level) override { Send("failed", level); }
  std::string AdvertisingId() const override { return mAdvertisingId; }

 private:
  void Send(const char* kind, int level);
  std::filesystem::path mFile;
  Log& mLog;
  std::string mAdvertisingId;
  bool mComplained = false;
};

class RecordingPublisherSdk final : public PublisherSdk {
 public:
  void LevelStarted(int level) override { events.push_back({"started", level}); }
  void LevelCompleted(int level) override { events.push_back({"completed", level}); }
  void LevelFailed(int level) override { events.push_back({"failed", level}); }
  std::string AdvertisingId() const override { return advertisingId; }
  std::vector<LevelEvent> events;
  std::string advertisingId = "test-idfa";
};

// Initialises at once and remembers its callbacks; the runtime never hides the game itself.
class LocalSocialSdk final : public SocialSdk {
 public:
  bool IsInitialized() const override { return mInitialized; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  void ActivateApp() override { ++activations; }
  int activations = 0;

 private:
  bool mInitialized = false;
  std::function<void(bool)> mOnHideGame;
};

// A fake whose answers tests set: whether init succeeds, and a way to hide or show the game.
class RecordingSocialSdk final : public SocialSdk {
 public:
  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
  void ActivateApp() override { ++activations; }
  void HideGame(bool isGameShown) {
    if (onHideGame) onHideGame(isGameShown);
  }
  bool initialized = false;
  bool initSucceeds = true;
  int initCalls = 0;
  int activations = 0;
  std::function<void()> onInitComplete;
  std::function<void(bool)> onHideGame;
};

class RecordingAnalyticsSdk final : public AnalyticsSdk {
 public:
  void Initialize() override { ++initializations; }
  int initializations = 0;
};

}  // namespace engine
