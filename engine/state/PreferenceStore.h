#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/state/PreferenceFile.h"

namespace engine {

// Integer values under case-sensitive text keys, kept across runs in one SQLite file.
// Reads come from memory; every write is committed to disk before SetInt returns.
// A damaged file is moved aside and a fresh one started; when no file can be used at all the
// store keeps its values in memory for the run. It never throws and never stops the game.
class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";

  static PreferenceStore Open(const std::filesystem::path& file);
  static PreferenceStore InMemory();

  int GetInt(std::string_view key, int defaultValue) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  // Counts the writes, so a reader can tell cheaply whether anything changed since it looked.
  std::uint64_t revision() const { return revision_; }

  // False for an in-memory store, including one that fell back because no file could be used.
  bool IsPersistent() const { return file_ != nullptr; }

 private:
  PreferenceStore() = default;

  std::filesystem::path path_;
  std::unique_ptr<PreferenceFile> file_;
  PreferenceValues values_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
