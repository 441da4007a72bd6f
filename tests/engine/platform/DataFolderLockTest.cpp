/*
 * Checks that a folder has one lock holder at a time, even within one process, and that failing to
 * make the lock file is told apart from a folder in use.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include "tests/engine/state/TestFiles.h"

namespace engine {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeOnceItLetsGo) {
  test_support::TempDir dir;
  std::optional<DataFolderLock> first = DataFolderLock::Take(dir.Path());
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_EQ(DataFolderLock::Take(dir.Path()).state(), State::Busy);
  DataFolderLock moved = std::move(*first);
  // Destroying the moved-from lock must not free the folder.
  first.reset();
  EXPECT_EQ(DataFolderLock::Take(dir.Path()).state(), State::Busy) << "a moved lock still holds";
  // Assigning an empty lock releases the held one.
  moved = DataFolderLock();
  EXPECT_EQ(DataFolderLock::Take(dir.Path()).state(), State::Held);
}

TEST(DataFolderLockTest, AFolderWhereNoLockFileCanBeMadeIsNotBusy) {
  test_support::TempDir dir;
  EXPECT_EQ(DataFolderLock::Take(dir.Path() / "missing").state(), State::Unavailable);
}

}  // namespace
}  // namespace engine
