/*
 * Checks how saved values map to preference keys and defaults, going through the typed accessors
 * on one side and the raw store on the other, so a matching mistake in a getter and its setter
 * still shows. The plain integer values share one table and run as parameterised tests; jet ski
 * ownership, whose key is composed from a number, and buying have tests of their own. These work
 * on an in-memory store, while the last test writes a file in a temporary directory and opens it
 * again.
 */
#include "game/state/SavedProgress.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/state/TestFiles.h"

namespace game {
namespace {

// Holds a getter and a setter as member pointers beside the key, so one test body can serve each
// row.
struct KeyAccess {
  PreferenceKey key;
  int (SavedProgress::*get)() const;
  void (SavedProgress::*set)(int);
};

// Names and defaults are spelled out as literals: a key renamed in the code under test fails here
// instead of quietly losing players' saved values.
const KeyAccess kAllKeys[] = {
    {{"showConsent", 0}, &SavedProgress::ShowConsent, &SavedProgress::SetShowConsent},
    {{"setConsent", 0}, &SavedProgress::SetConsent, &SavedProgress::SetSetConsent},
    {{"SelectedBoat", 1}, &SavedProgress::SelectedBoat, &SavedProgress::SetSelectedBoat},
    {{"LevelNo", 1}, &SavedProgress::LevelNo, &SavedProgress::SetLevelNo},
    {{"LevelsUnlocked", 1}, &SavedProgress::LevelsUnlocked, &SavedProgress::SetLevelsUnlocked},
    {{"EarnedCoins", 0}, &SavedProgress::EarnedCoins, &SavedProgress::SetEarnedCoins},
    {{"Graphics", 1}, &SavedProgress::Graphics, &SavedProgress::SetGraphics},
};

class SavedProgressKeyTest : public ::testing::TestWithParam<KeyAccess> {
 protected:
  // Must stay above progress_, which is built from it, because members are initialised in order of
  // declaration.
  engine::PreferenceStore store_ = engine::PreferenceStore::InMemory();
  SavedProgress progress_{store_};
};

TEST_P(SavedProgressKeyTest, FreshStoreReadsTheDefault) {
  EXPECT_EQ((progress_.*GetParam().get)(), GetParam().key.defaultValue);
}

TEST_P(SavedProgressKeyTest, WritesUnderItsExactKeyOnly) {
  const KeyAccess& access = GetParam();
  (progress_.*access.set)(-42);
  // The table's defaults are 0 and 1, so -42 can only come from the write.
  EXPECT_EQ(store_.GetInt(access.key.name, 0), -42);
  EXPECT_EQ((progress_.*access.get)(), -42);
  for (const KeyAccess& other : kAllKeys) {
    if (other.key.name != access.key.name) {
      EXPECT_EQ((progress_.*other.get)(), other.key.defaultValue) << other.key.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, SavedProgressKeyTest, ::testing::ValuesIn(kAllKeys),
                         [](const auto& test) { return std::string(test.param.key.name); });

TEST(SavedProgressTest, JetSkiKeysAreComposedInPlainDecimal) {
  EXPECT_EQ(SavedProgress::JetSkiKey(1), "JetSki1");
  EXPECT_EQ(SavedProgress::JetSkiKey(3), "JetSki3");
  EXPECT_EQ(SavedProgress::JetSkiKey(10), "JetSki10");
}

TEST(SavedProgressTest, EveryJetSkiStartsLockedAndIsOwnedSeparately) {
  engine::PreferenceStore store = engine::PreferenceStore::InMemory();
  SavedProgress progress(store);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(progress.JetSkiOwnership(n), keys::kJetSkiLocked);

  progress.SetJetSkiOwnership(2, keys::kJetSkiOwned);
  // Owned is stored as 0 and locked as 1. The fallback 9 is neither, so reading 0 proves the key
  // was written.
  EXPECT_EQ(store.GetInt("JetSki2", 9), 0);
  EXPECT_EQ(progress.JetSkiOwnership(1), 1);
  EXPECT_EQ(progress.JetSkiOwnership(2), 0);
  EXPECT_EQ(progress.JetSkiOwnership(3), 1);
}

TEST(SavedProgressTest, BuyingWritesOwnershipAndTheCoinsLeftOnly) {
  engine::PreferenceStore store = engine::PreferenceStore::InMemory();
  SavedProgress progress(store);
  progress.SetEarnedCoins(3100);
  // The price comes off the balance: 3100 - 3000 leaves 100.
  progress.BuyJetSki(3, 3000);
  EXPECT_EQ(store.GetInt("JetSki3", 9), 0);
  EXPECT_EQ(store.GetInt("EarnedCoins", 9), 100);
  // HasKey is asked because a read would return a default and hide whether the key exists.
  EXPECT_FALSE(store.HasKey("JetSki2"));
  EXPECT_FALSE(store.HasKey("SelectedBoat"));
}

TEST(SavedProgressTest, ValuesSurviveAReopenedFileAndOutOfRangeValuesPassThrough) {
  test_support::TempDir dir;
  const auto file = dir.Path() / engine::PreferenceStore::kFileName;
  {
    // The inner scope ends this store before the file is opened again, so the values read below
    // must come from the file.
    engine::PreferenceStore store = engine::PreferenceStore::Open(file);
    SavedProgress progress(store);
    progress.SetLevelNo(16);
    progress.SetEarnedCoins(1250);
    progress.SetJetSkiOwnership(3, 0);
  }
  engine::PreferenceStore store = engine::PreferenceStore::Open(file);
  SavedProgress progress(store);
  EXPECT_EQ(progress.LevelNo(), 16);
  EXPECT_EQ(progress.EarnedCoins(), 1250);
  EXPECT_EQ(progress.JetSkiOwnership(3), 0);
  // Never written above, so the default still applies after a reopen.
  EXPECT_EQ(progress.Graphics(), 1);
}

}  // namespace
}  // namespace game
