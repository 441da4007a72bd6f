#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the program cache keeps on disk, free of GL so that it is testable alone.
namespace engine::gl {

// A linked program as the driver hands it out (its binary format and the bytes), with the key
// of what it was linked from.
struct ProgramBinary {
  std::uint64_t key = 0;
  std::uint32_t format = 0;
  std::vector<std::uint8_t> bytes;
};

// Tells the binaries of one driver and one pair of full sources from every other: a driver
// update or an edited shader gives a new key, so a stale binary is never offered to the driver.
std::uint64_t ProgramKey(std::string_view driver, std::string_view vertex,
                         std::string_view fragment);

// The program's name kept to its ASCII letters and digits (never a path), then the key in hex.
std::string ProgramFileName(std::string_view name, std::uint64_t key);

// Whether candidate is a file name ProgramFileName gave for the same program as kept, under
// another key: a binary of sources or a driver gone by, which no run will load again.
bool IsSupersededProgramFile(std::string_view candidate, std::string_view kept);
// Whether file is a name ProgramFileName gives for the named program, under any key.
bool IsFileOfProgram(std::string_view file, std::string_view name);

// The file: a small header (magic, layout version, format, length, key, checksum of key, format
// and bytes), then the bytes.
std::vector<std::uint8_t> EncodeProgramBinary(const ProgramBinary& binary);

struct DecodedProgramBinary {
  std::optional<ProgramBinary> binary;
  std::string problem;  // why there is none
};
DecodedProgramBinary DecodeProgramBinary(std::span<const std::uint8_t> file);

}  // namespace engine::gl
