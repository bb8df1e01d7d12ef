// A rectangular two-dimensional array (a grid): cell [x, y] with x along dimension 0 and y along
// dimension 1. Every access is checked, as the grid helpers promise an index error, not a stray
// read, for a position outside it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorrel::core {

template <class T>
class Array2D {
 public:
  Array2D() = default;
  Array2D(int length0, int length1) : length0_(length0), length1_(length1) {
    if (length0 < 0 || length1 < 0)
      throw std::length_error("Array2D: negative dimension");
    cells_.resize(static_cast<std::size_t>(length0) * static_cast<std::size_t>(length1));
  }

  // The size of dimension 0 or 1.
  int GetLength(int dimension) const {
    if (dimension == 0)
      return length0_;
    if (dimension == 1)
      return length1_;
    throw std::out_of_range("Array2D: dimension " + std::to_string(dimension));
  }

  decltype(auto) operator()(int x, int y) { return cells_[Index(x, y)]; }
  decltype(auto) operator()(int x, int y) const { return cells_[Index(x, y)]; }

  friend bool operator==(const Array2D&, const Array2D&) = default;

 private:
  std::size_t Index(int x, int y) const {
    if (x < 0 || x >= length0_ || y < 0 || y >= length1_) {
      throw std::out_of_range("Array2D: cell [" + std::to_string(x) + ", " + std::to_string(y) +
                              "] is outside " + std::to_string(length0_) + " x " +
                              std::to_string(length1_));
    }
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(length1_) +
           static_cast<std::size_t>(y);
  }

  int length0_ = 0;
  int length1_ = 0;
  std::vector<T> cells_;
};

}  // namespace zorrel::core
