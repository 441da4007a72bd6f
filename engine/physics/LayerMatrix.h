#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace engine {

// Which of the 32 collider layers meet; symmetric, everything meets at first.
class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { rows_.fill(~0U); }

  static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }
  static std::uint32_t Bit(int layer) { return 1U << static_cast<unsigned>(layer); }

  void Set(int a, int b, bool meet) {
    SetBit(a, b, meet);
    SetBit(b, a, meet);
  }
  bool Meet(int a, int b) const { return (rows_[Row(a)] & Bit(b)) != 0; }

  // Whether any layer of one set meets any layer of the other.
  bool AnyMeet(std::uint32_t layersA, std::uint32_t layersB) const {
    for (std::uint32_t rest = layersA; rest != 0; rest &= rest - 1) {
      if ((rows_[static_cast<std::size_t>(std::countr_zero(rest))] & layersB) != 0) return true;
    }
    return false;
  }

 private:
  static std::size_t Row(int layer) { return static_cast<std::size_t>(layer); }
  void SetBit(int row, int column, bool on) {
    if (on) {
      rows_[Row(row)] |= Bit(column);
    } else {
      rows_[Row(row)] &= ~Bit(column);
    }
  }

  std::array<std::uint32_t, kLayers> rows_{};
};

}  // namespace engine
