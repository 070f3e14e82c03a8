// Runs the timed sequences of one scene: starts them, resumes them in the timed-sequence
// phase of each frame, stops them by handle, by component, or when their object goes inactive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TimedSequence.h"

namespace engine {

class Component;

class SequenceScheduler {
 public:
  using ErrorSink = std::function<void(const Component& owner, const std::string& what)>;

  SequenceScheduler() = default;
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  void SetErrorSink(ErrorSink sink) { mErrorSink = std::move(sink); }

  // Runs the first step at once. Returns an empty handle when the sequence ended in that step.
  SequenceHandle Start(Component& owner, TimedSequence sequence);
  void Stop(SequenceHandle handle);
  void StopAll(const Component& owner);
  // Stops the sequences of every component whose object is not active in the hierarchy.
  void StopInactive();
  void StopEverything();

  // The timed-sequence phase: resumes every sequence whose wait is over, in start order.
  // A sequence started during this frame is not resumed again in it.
  void ResumeAll(std::uint64_t frame, double now);

  bool IsRunning(SequenceHandle handle) const;
  std::size_t RunningCount() const { return mLive; }
  std::uint64_t StartedCount() const { return mNextId - 1; }
  std::uint64_t FinishedCount() const { return mFinished; }
  std::size_t RunningCount(const Component& owner) const;
  double Now() const { return mNow; }
  void SetClock(std::uint64_t frame, double now) { mFrame = frame, mNow = now; }

 private:
  struct Entry {
    TimedSequence::Handle handle;
    Component* owner;
    std::uint64_t id;
    std::uint64_t lastFrame;
    bool executing = false;
    bool stopped = false;
    bool finished = false;
  };

  void Step(Entry& e);
  void Finish(Entry& e);
  void StopEntry(Entry& e);
  void Compact();

  std::vector<Entry*> mEntries;  // start order; finished entries are removed by Compact
  std::uint64_t mNextId = 1;
  std::uint64_t mFrame = 0;
  double mNow = 0;
  std::size_t mLive = 0;
  std::uint64_t mFinished = 0;
  bool mResuming = false;
  bool mNeedsCompact = false;
  ErrorSink mErrorSink;
};

}  // namespace engine
