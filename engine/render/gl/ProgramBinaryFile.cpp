/*
 * Turns a linked program's binary into a self-checking byte image and back, and makes and
 * recognises the names such images are filed under. One hash serves twice: ProgramKey runs it over
 * the driver and sources to identify a program, and Checksum runs it over the contents to notice
 * damage. Encoding and decoding must agree on the header's offsets, just as ProgramFileName and
 * ProgramOfFile must agree on the shape of a name. The functions keep no state between calls and
 * touch neither disk nor GL.
 */
#include "engine/render/gl/ProgramBinaryFile.h"

#include <algorithm>
#include <array>

namespace engine::gl {
namespace {
constexpr std::array<std::uint8_t, 4> kMagic = {'J', 'S', 'P', 'B'};
// Raise this with any change to the header or to what Checksum covers: decoding turns down every
// other number.
constexpr std::uint32_t kLayoutVersion = 1;
// 4 + 4 + 4 + 4 + 8 + 8 bytes, so the fields start at 0, 4, 8, 12, 16 and 24.
constexpr std::size_t kHeaderSize = 32;  // magic, version, format, length, key, checksum
constexpr std::size_t kMaxNameLength = 32;

// FNV-1a, 64-bit: plenty to tell a few programs apart and to notice a damaged file.
class Fnv1a {
 public:
  void Add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
      hash_ ^= byte;
      hash_ *= 0x100000001b3ULL;
    }
  }
  void Add(std::uint64_t value) {
    std::array<std::uint8_t, 8> bytes{};
    // Lowest byte first whatever the machine's own order, so that keys do not depend on it.
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    Add(bytes);
  }
  // Length first, so that no two different lists of texts hash the same bytes.
  void Add(std::string_view text) {
    // Without the length, "ab" then "c" would hash like "a" then "bc".
    Add(static_cast<std::uint64_t>(text.size()));
    Add({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::uint64_t Checksum(const ProgramBinary& binary) {
  Fnv1a hash;
  hash.Add(binary.key);
  hash.Add(static_cast<std::uint64_t>(binary.format));
  hash.Add(binary.bytes);
  return hash.value();
}

// Bits above the given number of bytes are dropped, so the value has to fit: 0x1234 in four bytes
// becomes 34 12 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads without a bounds check; the caller makes sure that at + bytes lies within the input.
std::uint64_t GetLittleEndian(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[at + i]) << (8 * i);
  return value;
}

// The program part of a name ProgramFileName gave (what comes before the key), or nothing for
// any other name.
std::optional<std::string_view> ProgramOfFile(std::string_view file) {
  constexpr std::string_view kSuffix = ".bin";
  constexpr std::size_t kKeyPart = 1 + 16 + kSuffix.size();  // "-", the hex key, ".bin"
  // A file of exactly 21 characters would have no program name before its key, hence <= rather
  // than <.
  if (file.size() <= kKeyPart || !file.ends_with(kSuffix)) return std::nullopt;
  const std::string_view key = file.substr(file.size() - kKeyPart + 1, 16);
  const bool hex = std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
  if (file[file.size() - kKeyPart] != '-' || !hex) return std::nullopt;
  return file.substr(0, file.size() - kKeyPart);
}
}  // namespace

std::uint64_t ProgramKey(std::string_view driver, std::string_view vertex,
                         std::string_view fragment) {
  Fnv1a hash;
  hash.Add(driver);
  hash.Add(vertex);
  hash.Add(fragment);
  return hash.value();
}

// Names that agree in their first 32 letters and digits count as one program, so storing one can
// remove the other's file. "ui splash" becomes "uisplash-", 16 digits and ".bin".
std::string ProgramFileName(std::string_view name, std::uint64_t key) {
  std::string file;
  for (const char c : name) {
    const bool asciiAlphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (asciiAlphanumeric && file.size() < kMaxNameLength) file.push_back(c);
  }
  if (file.empty()) file = "program";
  constexpr std::string_view kDigits = "0123456789abcdef";
  file.push_back('-');
  // Highest digit first with leading zeros kept, since ProgramOfFile expects exactly 16.
  for (int shift = 60; shift >= 0; shift -= 4) file.push_back(kDigits[(key >> shift) & 0xF]);
  return file + ".bin";
}

bool IsSupersededProgramFile(std::string_view candidate, std::string_view kept) {
  const auto candidateProgram = ProgramOfFile(candidate);
  // The middle test matters: two unrecognised names both give nothing, which would compare equal.
  return candidate != kept && candidateProgram && candidateProgram == ProgramOfFile(kept);
}

bool IsFileOfProgram(std::string_view file, std::string_view name) {
  // The zero key is only filler that ProgramOfFile cuts off again; the detour puts name through
  // the same filtering as a stored file's.
  const std::string anyKey = ProgramFileName(name, 0);
  const auto program = ProgramOfFile(file);
  return program && program == ProgramOfFile(anyKey);
}

std::vector<std::uint8_t> EncodeProgramBinary(const ProgramBinary& binary) {
  std::vector<std::uint8_t> file(kMagic.begin(), kMagic.end());
  file.reserve(kHeaderSize + binary.bytes.size());
  PutLittleEndian(file, kLayoutVersion, 4);
  PutLittleEndian(file, binary.format, 4);
  PutLittleEndian(file, binary.bytes.size(), 4);
  PutLittleEndian(file, binary.key, 8);
  PutLittleEndian(file, Checksum(binary), 8);
  file.insert(file.end(), binary.bytes.begin(), binary.bytes.end());
  return file;
}

// The order of the checks counts: the size comes first so that the fixed offsets can be read, and
// the version before any field whose place depends on it.
DecodedProgramBinary DecodeProgramBinary(std::span<const std::uint8_t> file) {
  if (file.size() < kHeaderSize)
    return {.binary = std::nullopt, .problem = "shorter than its header"};
  if (!std::equal(kMagic.begin(), kMagic.end(), file.begin()))
    return {.binary = std::nullopt, .problem = "not a program binary file"};
  if (GetLittleEndian(file, 4, 4) != kLayoutVersion)
    return {.binary = std::nullopt, .problem = "written in another layout"};
  // Catches both a cut-off file and trailing bytes: a length of 100 needs a file of 132.
  if (GetLittleEndian(file, 12, 4) != file.size() - kHeaderSize)
    return {.binary = std::nullopt, .problem = "its length does not match its header"};
  ProgramBinary binary{.key = GetLittleEndian(file, 16, 8),
                       .format = static_cast<std::uint32_t>(GetLittleEndian(file, 8, 4)),
                       .bytes = {file.begin() + kHeaderSize, file.end()}};
  if (Checksum(binary) != GetLittleEndian(file, 24, 8))
    return {.binary = std::nullopt, .problem = "its checksum does not match"};
  return {.binary = std::move(binary), .problem = {}};
}

}  // namespace engine::gl
