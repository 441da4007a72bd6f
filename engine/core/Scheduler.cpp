/*
 * Runs the named coroutines and the delayed calls of components against the shared frame clocks. A
 * routine takes its first step inside StartRoutine; each co_await leaves a WaitCondition in its
 * promise, and ResumeDueRoutines later tests that condition and resumes the routine. Delayed calls
 * sit in a second list that RunDueInvokes goes through in order of due time. Stopping or
 * cancelling mostly just marks an entry, since the lists may be in the middle of a pass, and
 * marked entries are removed once the pass is over.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = Time::kWaitTolerance;
}  // namespace

// Runs as a routine suspends and turns a relative wait into an absolute deadline on the matching
// clock. With time at 2.0, a scaled wait of 0.5 s is due at 2.5. The clock is reached through
// promise.scheduler, so StartRoutine must set that before the first resume.
void detail::WaitAwaiter::await_suspend(Routine::Handle handle) const {
  Routine::promise_type& promise = handle.promise();
  const Time& time = promise.scheduler->time();
  WaitCondition& wait = promise.wait;
  wait.kind = kind;
  wait.completion = completion;
  // NextFrame compares against this number, so a pass later in the same frame does not resume the
  // routine.
  wait.frame = time.frameCount;
  switch (kind) {
    case WaitCondition::Kind::ScaledSeconds:
      wait.until = time.time + seconds;
      break;
    case WaitCondition::Kind::RealSeconds:
      wait.until = time.realtimeSinceStartup + seconds;
      break;
    default:
      wait.until = 0.0;
      break;
  }
}

Scheduler::~Scheduler() { Clear(); }

// Takes the coroutine handle over from routine and runs it to its first suspension or its end
// before returning. An empty routine is ignored.
void Scheduler::StartRoutine(Component& owner, std::string name, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  handle.promise().scheduler = this;
  // The entry is listed before it runs so that the first step can already find or stop itself by
  // name. Holding it by pointer keeps its address fixed when a nested StartRoutine grows the
  // vector.
  routines_.push_back(
      std::make_unique<RoutineEntry>(RoutineEntry{&owner, std::move(name), handle}));
  Resume(*routines_.back());
}

// Runs one step of the routine. The running flag is up meanwhile, which tells StopRoutine not to
// destroy a frame that is still executing.
void Scheduler::Resume(RoutineEntry& entry) {
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  // The exception is stored in the promise, which is part of the coroutine frame, so it has to be
  // reported before Finish destroys that frame.
  if (entry.handle.promise().error) {
    try {
      std::rethrow_exception(entry.handle.promise().error);
    } catch (const std::exception& e) {
      Log::Error("Routine " + entry.name + " ended by an error: " + e.what());
    } catch (...) {
      Log::Error("Routine " + entry.name + " ended by an unknown error");
    }
    entry.stopped = true;
  }
  // The stopped flag may also have been set by StopRoutine during the step just taken; the frame
  // is suspended now and can be destroyed.
  if (entry.stopped || entry.handle.done()) Finish(entry);
}

// Destroys the frame, and with it the routine's locals, but leaves the entry in the list. Erasing
// it here would shift the indices ResumeDueRoutines is using.
void Scheduler::Finish(RoutineEntry& entry) {
  if (entry.handle) entry.handle.destroy();
  entry.handle = {};
  entry.stopped = true;
  routinesDirty_ = true;
}

// Stops every live routine of this owner with this name, as several may share one.
void Scheduler::StopRoutine(const Component& owner, std::string_view name) {
  for (auto& entry : routines_) {
    if (entry->owner != &owner || entry->stopped || entry->name != name) continue;
    entry->stopped = true;
    // A running routine (it stopped itself, or code it called did) is destroyed once it yields.
    if (!entry->running) Finish(*entry);
  }
}

void Scheduler::StopRoutines(const Component& owner) {
  for (auto& entry : routines_) {
    if (entry->owner != &owner || entry->stopped) continue;
    entry->stopped = true;
    if (!entry->running) Finish(*entry);
  }
}

// A routine counts as running while it is suspended in a wait too, until it is stopped or ends.
bool Scheduler::IsRoutineRunning(const Component& owner, std::string_view name) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const auto& entry) {
    return entry->owner == &owner && !entry->stopped && entry->name == name;
  });
}

// The tolerance is added to the clock: a wait until 1.0 is due at 0.9999995, because 0.9999995 +
// 0.000001 reaches 1.0.
bool Scheduler::IsDue(const WaitCondition& wait) const {
  switch (wait.kind) {
    case WaitCondition::Kind::ScaledSeconds:
      return time_.time + kTimeEpsilon >= wait.until;
    case WaitCondition::Kind::RealSeconds:
      return time_.realtimeSinceStartup + kTimeEpsilon >= wait.until;
    case WaitCondition::Kind::NextFrame:
      return time_.frameCount > wait.frame;
    case WaitCondition::Kind::External:
      return wait.completion->IsDone();
    case WaitCondition::Kind::None:
      return true;
  }
  return true;
}

void Scheduler::ResumeDueRoutines() {
  // Routines started during this pass already ran their first step; they wait for the next.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // This reference stays valid if the resumed routine starts others, because the vector moves
    // only the pointers.
    RoutineEntry& entry = *routines_[i];
    if (entry.stopped || entry.running) continue;
    if (IsDue(entry.handle.promise().wait)) Resume(entry);
  }
  if (routinesDirty_) CompactRoutines();
}

void Scheduler::CompactRoutines() {
  // Never drop entries that are still on the call stack (a routine started from a routine).
  std::erase_if(routines_, [](const auto& entry) { return entry->stopped && !entry->running; });
  // An entry kept because it is running sets the flag again in Finish once its step ends, so a
  // later pass removes it.
  routinesDirty_ = false;
}

// A negative period means a single call. The sequence number keeps calls with the same due time in
// the order they were scheduled.
void Scheduler::Invoke(Component& owner, std::string name, double delay, double period) {
  invokes_.push_back(
      InvokeEntry{&owner, std::move(name), time_.time + delay, period, nextInvokeSequence_++});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (InvokeEntry& entry : invokes_) {
    if (entry.owner == &owner && entry.name == name) entry.cancelled = true;
  }
}

void Scheduler::CancelInvokes(const Component& owner) {
  for (InvokeEntry& entry : invokes_) {
    if (entry.owner == &owner) entry.cancelled = true;
  }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& entry) {
    return entry.owner == &owner && !entry.cancelled && entry.name == name;
  });
}

// Collects the indices of the due calls first and then runs them, so a call scheduled by another
// waits for the next pass even with no delay.
void Scheduler::RunDueInvokes() {
  dueScratch_.clear();
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    const InvokeEntry& entry = invokes_[i];
    if (!entry.cancelled && time_.time + kTimeEpsilon >= entry.due) dueScratch_.push_back(i);
  }
  std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
    const InvokeEntry& x = invokes_[a];
    const InvokeEntry& y = invokes_[b];
    return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
  });
  // Calls may schedule or cancel others; new entries are appended, so indices stay valid.
  for (std::size_t index : dueScratch_) {
    // An earlier call in this same pass may have cancelled this one.
    if (invokes_[index].cancelled) continue;
    Component* owner = invokes_[index].owner;
    // The name is copied because the call may append to invokes_, and a reallocation would leave a
    // reference into it dangling.
    const std::string name = invokes_[index].name;
    if (invokes_[index].period < 0.0) {
      // Marked before the call, so that IsInvoking no longer reports a single call from within it.
      invokes_[index].cancelled = true;
    } else {
      // A non-positive period would fire forever within one frame; once a frame is enough.
      invokes_[index].due =
          std::max(invokes_[index].due + invokes_[index].period, time_.time + kTimeEpsilon * 2.0);
    }
    owner->CallOperation(name);
  }
  std::erase_if(invokes_, [](const InvokeEntry& entry) { return entry.cancelled; });
}

// The entries hold plain coroutine handles, so clearing the vector alone would leak the suspended
// frames. Pending calls are dropped without being made.
void Scheduler::Clear() {
  for (auto& entry : routines_) {
    if (entry->handle && !entry->running) entry->handle.destroy();
    entry->handle = {};
    entry->stopped = true;
  }
  routines_.clear();
  invokes_.clear();
}

std::size_t Scheduler::RoutineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const auto& entry) { return !entry->stopped; }));
}

}  // namespace engine
