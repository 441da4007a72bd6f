#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// FNV-1a over the exact bits of what it is fed: two states hash alike only when every float is
// bit for bit the same, which is what a replay must reproduce.
class StateHash {
 public:
  void Add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
      value_ ^= byte;
      value_ *= kPrime;
    }
  }
  void Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  void Add(bool value) { Byte(value ? 1 : 0); }
  void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  void Add(Vec3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(Quat q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
  }

  std::uint64_t value() const { return value_; }
  // Sixteen lower-case hex digits.
  std::string Hex() const;

 private:
  static constexpr std::uint64_t kOffset = 0xcbf29ce484222325ULL;
  static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  void Byte(std::uint8_t byte) {
    value_ ^= byte;
    value_ *= kPrime;
  }
  std::uint64_t value_ = kOffset;
};

inline std::string StateHash::Hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 0; i < 16; ++i) text[15 - i] = kDigits[(value_ >> (4 * i)) & 0xFU];
  return text;
}

}  // namespace engine
