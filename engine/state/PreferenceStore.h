#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/state/PreferenceFile.h"

namespace engine {

// Changes saved together in one transaction: after a crash either all or none are stored.
class PreferenceBatch {
 public:
  PreferenceBatch& Set(std::string_view key, int value);
  // Adds `amount` to the value the file holds as the batch commits (`missingValue` for a key
  // never written), so a balance is changed where it is kept, never replaced by a total read
  // earlier. Sums saturate at the ends of the int range.
  PreferenceBatch& Add(std::string_view key, int amount, int missingValue);
  const PreferenceChanges& changes() const { return changes_; }

 private:
  void Put(std::string_view key, const PreferenceChange& change);

  PreferenceChanges changes_;  // a key changed twice holds both changes, in order
};

// Integer values under case-sensitive text keys, kept across runs in one SQLite file.
// Reads come from memory; every write is committed to disk before SetInt returns when the disk
// allows. A write that fails (a full or read-only disk) stays pending and is written with the next
// write that can succeed, or at the latest when the store closes. A file that can be read but
// not written still gives its values. A damaged file is moved aside and a fresh one started.
// It never throws and never stops the game.
class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";
  using SaveFailureListener = std::function<void(const std::string& message)>;

  static PreferenceStore Open(const std::filesystem::path& file);
  static PreferenceStore InMemory();
  // In memory because there is nowhere to save (no data folder): the player is told at once.
  static PreferenceStore Unsaved();

  ~PreferenceStore();
  PreferenceStore(PreferenceStore&& other) noexcept;
  PreferenceStore& operator=(PreferenceStore&& other) noexcept;

  int GetInt(std::string_view key, int defaultValue) const;
  void SetInt(std::string_view key, int value);
  // Several values in one committed transaction: after a crash either all or none are stored.
  void SetInts(std::span<const PreferenceEntry> entries);
  void Commit(const PreferenceBatch& batch);
  bool HasKey(std::string_view key) const;
  // Counts the writes, so a reader can tell cheaply whether anything changed since it looked.
  std::uint64_t revision() const { return revision_; }

  // Writes what earlier writes could not; true when nothing is left pending.
  bool Flush();
  bool HasPendingWrites() const { return !pending_.empty(); }

  // Told once per run, the first time progress cannot be saved, with a line for the player; at
  // once when the file could not be opened for writing.
  void SetSaveFailureListener(SaveFailureListener listener);

  // False for an in-memory store, including one whose file cannot be written now.
  bool IsPersistent() const { return file_ != nullptr; }

  static constexpr std::string_view kCannotSaveNotice =
      "Progress cannot be saved right now. It is kept and saved as soon as the disk allows.";
  static constexpr std::string_view kNoFolderNotice =
      "Progress cannot be saved: the data folder cannot be made. It is kept until the game closes.";

 private:
  PreferenceStore() = default;
  bool WritePending();
  void ReportFailure(const std::string& reason);
  void TellPlayer();

  std::filesystem::path path_;  // empty for a store that never had a file
  std::unique_ptr<PreferenceFile> file_;
  PreferenceValues values_;
  PreferenceChanges pending_;  // made in this run, not yet on disk
  bool failing_ = false;       // the last write failed; logged once until one succeeds
  bool playerTold_ = false;
  std::string_view notice_ = kCannotSaveNotice;
  SaveFailureListener onSaveFailure_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
