/*
 * Finds the software rasteriser's threads by name, decides whether each can have a core to itself,
 * and pins them if so. The decision is a pure function of the thread list and the allowed cores,
 * apart from the system calls that gather the one and apply the other. An empty plan means that
 * nothing is changed.
 */
#include "engine/platform/RasterThreads.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <string>
#endif

namespace engine {
namespace {
// A small machine's count. With more cores the scheduler has more of them to move a waiting
// thread to, and other programs are likelier to need one the rasteriser would hold.
constexpr std::size_t kMostCoresToPlan = 4;
}  // namespace

std::vector<std::pair<int, int>> PlanRasterCores(std::vector<RasterThread> threads,
                                                 const std::vector<int>& cores) {
  std::vector<std::pair<int, int>> plan;
  // Four threads on four allowed cores are planned; four threads on eight cores, or three on four,
  // give an empty plan.
  if (cores.size() < 2 || cores.size() > kMostCoresToPlan || threads.size() != cores.size())
    return plan;
  std::sort(threads.begin(), threads.end(),
            [](const RasterThread& a, const RasterThread& b) { return a.index < b.index; });
  // Sorted threads pair with cores in list order: indices 0 and 1 on allowed cores 2 and 5 give 0
  // to 2 and 1 to 5.
  for (std::size_t i = 0; i < threads.size(); ++i) plan.emplace_back(threads[i].id, cores[i]);
  return plan;
}

int RasterThreadIndex(std::string_view name) {
  constexpr std::string_view kPrefix = "llvmpipe-";
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return -1;
  const std::string_view digits = name.substr(kPrefix.size());
  int index = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The whole remainder must be a number, so "llvmpipe-3x" gives -1 although its 3 parses.
  return error == std::errc() && end == digits.data() + digits.size() ? index : -1;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
std::vector<RasterThread> ListRasterThreads() {
  std::vector<RasterThread> threads;
  std::error_code error;
  // Each entry here is a thread of this process, named by its kernel id. If the folder cannot be
  // opened, the error code makes the loop run zero times.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    std::getline(comm, name);
    const int index = RasterThreadIndex(name);
    if (index < 0) continue;
    const std::string id = entry.path().filename().string();
    int tid = 0;
    if (std::from_chars(id.data(), id.data() + id.size(), tid).ec == std::errc())
      threads.push_back({tid, index});
  }
  return threads;
}

std::vector<int> AllowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  // On failure the list is empty, which the plan turns into no pinning.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
  for (int core = 0; core < CPU_SETSIZE; ++core)
    if (CPU_ISSET(core, &set)) cores.push_back(core);
  return cores;
}
}  // namespace

void SpreadRasterThreads() {
  const auto plan = PlanRasterCores(ListRasterThreads(), AllowedCores());
  if (plan.empty()) return;
  for (const auto& [thread, core] : plan) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    if (sched_setaffinity(thread, sizeof set, &set) != 0) {
      Log::Warning("Display: the software rasteriser's threads stay where the system puts them");
      return;
    }
  }
  Log::Info("Display: the software rasteriser's " + std::to_string(plan.size()) +
            " threads keep a core each");
}
#else
void SpreadRasterThreads() {}
#endif

}  // namespace engine
