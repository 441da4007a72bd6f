#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A thread of the software rasteriser, as the process lists it.
struct RasterThread {
  int id = 0;     // the kernel's thread id
  int index = 0;  // its number among the rasteriser's threads
};

// Which core each rasteriser thread keeps to: one each, in the order of their numbers, when
// there are exactly as many threads as cores the game may run on, and those are two to four. Left
// to the scheduler, two of them were seen sharing one core for a whole frame while the other core
// stood idle, which on a two-core machine made one frame in ten take half as long again. With more
// cores than threads the scheduler has room, and with more threads than cores they must share
// anyway; both are left alone (an empty plan).
std::vector<std::pair<int, int>> PlanRasterCores(std::vector<RasterThread> threads,
                                                 const std::vector<int>& cores);

// The rasteriser's number in a thread name such as "llvmpipe-3"; -1 for any other name.
int RasterThreadIndex(std::string_view name);

// Keeps each of the software rasteriser's threads on a core of its own where the plan above
// says so; to be called once only the window's context has any (another context's threads
// would count too, and then the plan is empty). Only where the system lets a process place
// its threads; a no-op elsewhere.
void SpreadRasterThreads();

}  // namespace engine
