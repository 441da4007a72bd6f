#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/replay/RaceReplay.h"

namespace game {

// The replay file (.jsr): a fixed header (magic, format version, payload size, payload
// checksum) and the payload. docs/replays.md describes every field.
class ReplayFile {
 public:
  static constexpr std::uint16_t kFormatVersion = 1;
  static constexpr std::size_t kHeaderSize = 18;

  // What a file must match to be used here; an unset field is not checked.
  struct Expectation {
    std::optional<std::string> gameVersion;
    std::optional<int> level;
    std::optional<std::uint64_t> levelHash;
  };

  static std::vector<std::uint8_t> Encode(const RaceReplay& replay);
  // The replay, or nullopt with the reason in `why`.
  static std::optional<RaceReplay> Decode(std::span<const std::uint8_t> bytes,
                                          const Expectation& expected, std::string* why = nullptr);

  // Written to a temporary name beside the file and renamed into place, so a crash leaves the
  // old file or the new one, never half of one. False (logged) when it cannot be written.
  static bool Save(const std::filesystem::path& file, const RaceReplay& replay);
  // Nullopt for a missing file (silently) or a refused one, with one log line naming it.
  static std::optional<RaceReplay> Load(const std::filesystem::path& file,
                                        const Expectation& expected);
};

// The game version this build writes into its replays and accepts in them.
std::string GameVersion();

}  // namespace game
