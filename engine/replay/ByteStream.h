#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Little-endian binary writing, for files that must read back bit for bit on any machine.
class ByteWriter {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value) { Fixed(value, 2); }
  void U32(std::uint32_t value) { Fixed(value, 4); }
  void U64(std::uint64_t value) { Fixed(value, 8); }
  void F32(float value);
  void F64(double value);
  // Seven bits a byte, small numbers in one.
  void VarUint(std::uint64_t value);
  void Text(std::string_view text);  // length first
  void Bytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    const std::size_t at = bytes_.size();
    bytes_.resize(at + bytes.size());
    std::memcpy(bytes_.data() + at, bytes.data(), bytes.size());
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  void Fixed(std::uint64_t value, int size);
  std::vector<std::uint8_t> bytes_;
};

// Reads what ByteWriter wrote. A read past the end, or a malformed number, fails the reader for
// good: every later read gives 0, and ok() tells the caller to refuse the whole input.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t U8() { return static_cast<std::uint8_t>(Fixed(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Fixed(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Fixed(4)); }
  std::uint64_t U64() { return Fixed(8); }
  float F32();
  double F64();
  std::uint64_t VarUint();
  // A count of items that each take at least minBytes: more than the rest of the input can hold
  // fails the reader, so a damaged count never reserves gigabytes.
  std::size_t Count(std::size_t minBytes);
  std::string Text(std::size_t maxLength);
  std::span<const std::uint8_t> Bytes(std::size_t size);

  bool ok() const { return ok_; }
  bool atEnd() const { return position_ == bytes_.size(); }
  std::size_t remaining() const { return bytes_.size() - position_; }
  void Fail() { ok_ = false; }

 private:
  std::uint64_t Fixed(int size);
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace engine
