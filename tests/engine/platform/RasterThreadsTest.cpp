/*
 * Tests how software rasteriser threads are spread over cores. PlanRasterCores pairs thread ids
 * with cores, RasterThreadIndex reads a thread's number from its name, and on Linux
 * SpreadRasterThreads is run on live threads whose affinity is then read back.
 */
#include "engine/platform/RasterThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace engine {
namespace {

using Plan = std::vector<std::pair<int, int>>;

TEST(RasterThreadsTest, AThreadPerCoreOnlyWhenTheyAreAsManyAsTheCores) {
  // Each entry is a thread id and its number. Listed out of order, yet thread 500 with number 0
  // gets the first core.
  const std::vector<RasterThread> two = {{501, 1}, {500, 0}};
  EXPECT_EQ(PlanRasterCores(two, {4, 7}), (Plan{{500, 4}, {501, 7}}));         // by their numbers
  EXPECT_EQ(PlanRasterCores(two, {0, 1, 2}), Plan{});                          // room to spare
  EXPECT_EQ(PlanRasterCores({{500, 0}, {501, 1}, {502, 2}}, {0, 1}), Plan{});  // must share
  EXPECT_EQ(PlanRasterCores({{500, 0}}, {3}), Plan{});                         // nothing to spread
  std::vector<RasterThread> five;
  for (int i = 0; i < 5; ++i) five.push_back({500 + i, i});
  // As many threads as cores, as in the first case, but five are too many for a plan.
  EXPECT_EQ(PlanRasterCores(five, {0, 1, 2, 3, 4}), Plan{});  // not a small machine
  EXPECT_EQ(PlanRasterCores({}, {}), Plan{});
}

TEST(RasterThreadsTest, OnlyTheRasterisersNamesCount) {
  EXPECT_EQ(RasterThreadIndex("llvmpipe-0"), 0);
  EXPECT_EQ(RasterThreadIndex("llvmpipe-12"), 12);
  // The part after the dash must be digits to the end and not empty.
  for (const char* other : {"llvmpipe-", "llvmpipe-x", "llvmpipe-1a", "jetski", "llvmpipe", ""})
    EXPECT_EQ(RasterThreadIndex(other), -1) << other;
}

#if defined(__linux__)
std::vector<int> CoresOf(pthread_t thread) {
  cpu_set_t set;
  CPU_ZERO(&set);
  pthread_getaffinity_np(thread, sizeof set, &set);
  std::vector<int> cores;
  for (int core = 0; core < CPU_SETSIZE; ++core)
    if (CPU_ISSET(core, &set)) cores.push_back(core);
  return cores;
}

// Two threads named as the rasteriser names its own, in a process allowed two cores.
TEST(RasterThreadsTest, TwoRasteriserThreadsOnTwoCoresKeepOneEach) {
  // Kept to restore the affinity at the end.
  const std::vector<int> all = CoresOf(pthread_self());
  if (all.size() < 2) GTEST_SKIP() << "needs two cores";
  cpu_set_t two;
  CPU_ZERO(&two);
  CPU_SET(all[0], &two);
  CPU_SET(all[1], &two);
  // Done before the threads start, because a new thread inherits its creator's affinity.
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);

  std::atomic<bool> done = false;
  auto work = [&done] {
    while (!done) std::this_thread::yield();
  };
  std::thread first(work), second(work), bystander(work);
  // Numbered against the order of creation, so the cores must follow the names.
  pthread_setname_np(first.native_handle(), "llvmpipe-1");
  pthread_setname_np(second.native_handle(), "llvmpipe-0");
  pthread_setname_np(bystander.native_handle(), "audio");
  SpreadRasterThreads();
  EXPECT_EQ(CoresOf(second.native_handle()), std::vector<int>{all[0]});
  EXPECT_EQ(CoresOf(first.native_handle()), std::vector<int>{all[1]});
  EXPECT_EQ(CoresOf(bystander.native_handle()), (std::vector<int>{all[0], all[1]}));
  // Must come before the joins, as the workers loop until it is set.
  done = true;
  first.join();
  second.join();
  bystander.join();

  cpu_set_t restore;
  CPU_ZERO(&restore);
  for (const int core : all) CPU_SET(core, &restore);
  // Later tests in this process get their cores back.
  sched_setaffinity(0, sizeof restore, &restore);
}
#endif

}  // namespace
}  // namespace engine
