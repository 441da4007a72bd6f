#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Puts `bytes` in place of `file` so that a crash or a power cut leaves the old file or the
// new one, whole: they go to `<file>.tmp`, reach the disk, and the name is moved over. False,
// with the reason in `why`, when that cannot be done; the old file then stays as it was.
bool ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                 std::string& why);

}  // namespace engine
