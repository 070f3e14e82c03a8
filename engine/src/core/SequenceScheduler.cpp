// Timed-sequence scheduling; the resume rules are written down in TimedSequence.h.
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Waits within this much of their end count as over, so 60 frames of 1/60 s make one second.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void WaitForSeconds::await_suspend(TimedSequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait.kind = WaitCondition::Kind::Seconds;
  // The wait is stored as a deadline, not a countdown: 0.5 s begun when Now() is 2.0 gives 2.5,
  // which ResumeAll compares with the time it is passed.
  p.wait.resumeAt = (p.scheduler ? p.scheduler->Now() : 0.0) + seconds;
}

SequenceScheduler::~SequenceScheduler() { StopEverything(); }

// Runs the sequence up to its first suspension before returning. One that ends within that step
// yields an empty handle, as does an empty sequence.
SequenceHandle SequenceScheduler::Start(Component& owner, TimedSequence sequence) {
  TimedSequence::Handle h = sequence.Release();
  if (!h) return {};
  h.promise().scheduler = this;
  auto* e = new Entry{h, &owner, mNextId++, mFrame};
  mEntries.push_back(e);
  ++mLive;
  // Only the outermost call clears mResuming and compacts. A Start made from inside a running
  // sequence must not delete entries that a loop further up the stack still uses.
  bool outer = !mResuming;
  mResuming = true;  // keep `e` alive through its first step
  Step(*e);
  SequenceHandle result = e->finished ? SequenceHandle{} : SequenceHandle{e->id};
  if (outer) {
    mResuming = false;
    Compact();
  }
  return result;
}

void SequenceScheduler::Step(Entry& e) {
  e.executing = true;
  // Set before resuming, so ResumeAll skips an entry that has already stepped in this frame.
  e.lastFrame = mFrame;
  e.handle.resume();
  e.executing = false;
  if (e.stopped || e.handle.done()) Finish(e);
}

void SequenceScheduler::Finish(Entry& e) {
  if (e.finished) return;
  // Set before destroy(), so a destructor in the frame that stops this same sequence finds it
  // finished and does not destroy it twice.
  e.finished = true;
  // Copied out now because the promise dies with the frame; the sink is called only after the
  // counters are settled.
  std::exception_ptr error = e.handle.promise().error;
  Component* owner = e.owner;
  e.handle.destroy();
  e.handle = {};
  --mLive;
  ++mFinished;
  mNeedsCompact = true;
  if (error && mErrorSink) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      mErrorSink(*owner, ex.what());
    } catch (...) {
      mErrorSink(*owner, "unknown exception");
    }
  }
  if (!mResuming) Compact();
}

void SequenceScheduler::StopEntry(Entry& e) {
  if (e.finished || e.stopped) return;
  e.stopped = true;
  if (!e.executing) Finish(e);  // a running frame is destroyed when its step returns
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  if (!handle) return;
  for (Entry* e : mEntries)
    if (e->id == handle.id) {
      StopEntry(*e);
      // Must leave the loop here: StopEntry may have compacted mEntries, which invalidates the
      // range iterators.
      return;
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
  bool outer = !mResuming;
  mResuming = true;  // defer compaction until the loop is done
  // Goes by index and rereads size(), since destroying a frame can run code that starts another
  // sequence and reallocates the vector.
  for (std::size_t i = 0; i < mEntries.size(); ++i)
    if (mEntries[i]->owner == &owner) StopEntry(*mEntries[i]);
  if (outer) {
    mResuming = false;
    Compact();
  }
}

void SequenceScheduler::StopInactive() {
  bool outer = !mResuming;
  mResuming = true;
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    Entry& e = *mEntries[i];
    // Testing finished first avoids reaching through the owner of an entry that has already ended.
    if (!e.finished && !e.owner->GetGameObject().IsActiveInHierarchy()) StopEntry(e);
  }
  if (outer) {
    mResuming = false;
    Compact();
  }
}

void SequenceScheduler::StopEverything() {
  bool outer = !mResuming;
  mResuming = true;
  for (std::size_t i = 0; i < mEntries.size(); ++i) StopEntry(*mEntries[i]);
  if (outer) {
    mResuming = false;
    Compact();
  }
}

void SequenceScheduler::ResumeAll(std::uint64_t frame, double now) {
  mFrame = frame;
  mNow = now;
  bool outer = !mResuming;
  mResuming = true;
  // Sequences started during the loop are appended; they already ran in this frame.
  for (std::size_t i = 0; i < mEntries.size(); ++i) {
    Entry& e = *mEntries[i];
    if (e.finished || e.stopped || e.lastFrame == frame) continue;
    const WaitCondition& w = e.handle.promise().wait;
    // Stays true for a wait that is neither timed nor a predicate, so such a sequence resumes on
    // the next frame.
    bool ready = true;
    if (w.kind == WaitCondition::Kind::Seconds)
      ready = now + kTimeSlack >= w.resumeAt;
    else if (w.kind == WaitCondition::Kind::Predicate)
      ready = w.ready(w.context);
    if (ready) Step(e);
  }
  if (outer) {
    mResuming = false;
    Compact();
  }
}

void SequenceScheduler::Compact() {
  if (!mNeedsCompact) return;
  mNeedsCompact = false;
  // Entries are deleted as they are tested, leaving stale pointers in the tail until erase drops
  // them. No loop over mEntries may be in progress.
  auto it = std::remove_if(mEntries.begin(), mEntries.end(), [](Entry* e) {
    if (!e->finished) return false;
    delete e;
    return true;
  });
  mEntries.erase(it, mEntries.end());
}

// A sequence that stopped itself counts as not running at once, even though its frame lives until
// the step returns.
bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  for (const Entry* e : mEntries)
    if (e->id == handle.id) return !e->finished && !e->stopped;
  return false;
}

std::size_t SequenceScheduler::RunningCount(const Component& owner) const {
  std::size_t n = 0;
  for (const Entry* e : mEntries)
    if (e->owner == &owner && !e->finished && !e->stopped) ++n;
  return n;
}

}  // namespace engine
