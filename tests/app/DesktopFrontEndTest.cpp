/*
 * Checks that a new screenshot gets a numbered name that does not overwrite a kept one.
 */
#include "app/DesktopFrontEnd.h"

#include <gtest/gtest.h>

#include "tests/engine/state/TestFiles.h"

namespace app {
namespace {

TEST(ScreenshotFiles, NumberOnPastThePicturesAlreadyKept) {
  test_support::TempDir folder;
  EXPECT_EQ(DesktopFrontEnd::NextScreenshotFile(folder.Path()), folder.Path() / "jetski-0001.png");
  test_support::WriteFileBytes(folder.Path() / "jetski-0001.png", "png");
  test_support::WriteFileBytes(folder.Path() / "jetski-0002.png", "png");
  // With 0001 and 0002 present the next is 0003; an empty folder starts at 0001.
  EXPECT_EQ(DesktopFrontEnd::NextScreenshotFile(folder.Path()), folder.Path() / "jetski-0003.png");
}

}  // namespace
}  // namespace app
