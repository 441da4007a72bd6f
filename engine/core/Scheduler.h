/*
 * Keeps two lists for components, one of routines that resume when their wait is over and one of
 * named delayed calls that may repeat. Entries in both carry the owning component and a name,
 * which is what the stop, cancel and query methods take. Time is read through a reference to
 * clocks kept elsewhere.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// Runs the timed routines and delayed calls of every component.
class Scheduler {
 public:
  // Only the reference is stored, so the Time object must outlive the scheduler.
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  const Time& time() const { return time_; }

  void StartRoutine(Component& owner, std::string name, Routine routine);
  void StopRoutine(const Component& owner, std::string_view name);
  void StopRoutines(const Component& owner);
  bool IsRoutineRunning(const Component& owner, std::string_view name) const;
  // Resumes every routine whose wait is over, in start order.
  void ResumeDueRoutines();

  void Invoke(Component& owner, std::string name, double delay, double period);
  void CancelInvoke(const Component& owner, std::string_view name);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  // Runs every delayed call that is due, earliest first.
  void RunDueInvokes();

  void Clear();
  std::size_t RoutineCount() const;

 private:
  struct RoutineEntry {
    // A plain pointer: the entry does not keep its component alive.
    Component* owner;
    std::string name;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::string name;
    double due;
    double period;  // < 0: once
    std::uint64_t sequence;
    bool cancelled = false;
  };

  bool IsDue(const WaitCondition& wait) const;
  void Resume(RoutineEntry& entry);
  void Finish(RoutineEntry& entry);
  void CompactRoutines();

  const Time& time_;
  // Each entry has its own allocation, so a RoutineEntry& stays valid when the vector grows, as
  // when a resumed routine starts another. Entries of invokes_ are held by value and move on
  // growth.
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<std::size_t> dueScratch_;
  std::uint64_t nextInvokeSequence_ = 0;
  bool routinesDirty_ = false;
};

}  // namespace engine
