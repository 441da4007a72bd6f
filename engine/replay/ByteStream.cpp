/*
 * Turns numbers and text into little-endian bytes and back. Fixed carries the fixed-width values,
 * with floats passing through as their bit patterns, while VarUint carries lengths and counts. On
 * the reading side a failure sticks in ok_, so callers can read a whole record and check once.
 */
#include "engine/replay/ByteStream.h"

#include <bit>

namespace engine {

void ByteWriter::Fixed(std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
void ByteWriter::F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

// Low seven bits go first, and the top bit says more follow: 300 becomes AC 02.
void ByteWriter::VarUint(std::uint64_t value) {
  while (value >= 0x80U) {
    bytes_.push_back(static_cast<std::uint8_t>(value | 0x80U));
    value >>= 7U;
  }
  bytes_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::Text(std::string_view text) {
  VarUint(text.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

std::uint64_t ByteReader::Fixed(int size) {
  if (!ok_ || remaining() < static_cast<std::size_t>(size)) {
    ok_ = false;
    return 0;
  }
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i)
    value |= static_cast<std::uint64_t>(bytes_[position_++]) << (8 * i);
  return value;
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }
double ByteReader::F64() { return std::bit_cast<double>(U64()); }

std::uint64_t ByteReader::VarUint() {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = U8();
    if (!ok_) return 0;
    value |= static_cast<std::uint64_t>(byte & 0x7FU) << shift;
    if ((byte & 0x80U) == 0) return value;
  }
  ok_ = false;  // more than ten bytes: not a number this writer makes
  return 0;
}

// Dividing avoids the overflow that count * minBytes could have: with 10 bytes left and minBytes
// 4, a count of 3 fails. A minBytes of 0 skips the check.
std::size_t ByteReader::Count(std::size_t minBytes) {
  const std::uint64_t count = VarUint();
  if (!ok_ || (minBytes > 0 && count > remaining() / minBytes)) {
    ok_ = false;
    return 0;
  }
  return static_cast<std::size_t>(count);
}

std::string ByteReader::Text(std::size_t maxLength) {
  const std::size_t length = Count(1);
  if (length > maxLength) ok_ = false;
  const std::span<const std::uint8_t> text = Bytes(ok_ ? length : 0);
  return std::string(text.begin(), text.end());
}

// The result is a view into the input, not a copy, so it is valid only as long as that input.
std::span<const std::uint8_t> ByteReader::Bytes(std::size_t size) {
  if (!ok_ || remaining() < size) {
    ok_ = false;
    return {};
  }
  const std::span<const std::uint8_t> part = bytes_.subspan(position_, size);
  position_ += size;
  return part;
}

}  // namespace engine
