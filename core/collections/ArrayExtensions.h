// Helpers for arrays (any contiguous container) and grids (`Array2D`): walks in special orders,
// extremes, element-wise equality and a combined hash; reading and filling one row or column of
// a grid, the last element, and an array of freshly made objects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/collections/Array2D.h"
#include "core/collections/ListExtensions.h"
#include "core/collections/Nullable.h"
#include "core/collections/Sequence.h"

namespace zorrel::core {

namespace ArrayExtensions {

// Every cell, row by row: [0, 0], [0, 1], ... [1, 0], ...
template <class Grid>
auto XYIter(Grid&& grid) {
  using T = std::remove_cvref_t<decltype(std::declval<const std::remove_cvref_t<Grid>&>()(0, 0))>;
  return core::detail::MakeLazy<T>(std::forward<Grid>(grid), [](auto held) -> Generator<T> {
    for (int x = 0; x < held->GetLength(0); ++x) {
      for (int y = 0; y < held->GetLength(1); ++y)
        co_yield (*held)(x, y);
    }
  });
}

// Out and back: the even positions ascending, then the odd ones descending from the last.
template <class Array>
Sequence<ElementOf<Array>> CurveOrder(Array&& listToOrder) {
  using T = ElementOf<Array>;
  return core::detail::MakeLazy<T>(std::forward<Array>(listToOrder), [](auto held) -> Generator<T> {
    const auto& array = *held;
    for (std::size_t i = 0; i < array.size(); i += 2)
      co_yield array[i];
    const auto length = static_cast<std::int64_t>(array.size());
    for (std::int64_t i = length - length % 2 - 1; i > 0; i -= 2) {
      co_yield array[static_cast<std::size_t>(i)];
    }
  });
}

using ListExtensions::ForEach;
using ListExtensions::ForEachIndex;
using ListExtensions::MaxObj;
using ListExtensions::MinIndex;
using ListExtensions::MinObj;

// Starts with the length; for each element hash = hash * 314159 + its hash (0 for null), wrapping
// in 32 bits.
template <class Array>
int GetArrayHashCode(const Array& array) {
  auto hash = static_cast<std::uint32_t>(std::size(array));
  for (const auto& item : array) {
    const std::uint32_t itemHash =
        IsNull(item) ? 0u : static_cast<std::uint32_t>(std::hash<ElementOf<Array>>{}(item));
    hash = hash * 314159u + itemHash;
  }
  return static_cast<int>(hash);
}

// Same length and equal elements at every position.
template <class Array, class Other>
bool ArrayEquals(const Array& array, const Other& otherArray) {
  if (std::size(array) != std::size(otherArray))
    return false;
  auto other = std::begin(otherArray);
  for (const auto& item : array) {
    if (!(item == *other++))
      return false;
  }
  return true;
}

}  // namespace ArrayExtensions

namespace ArrayUtil {

// The cells [x, 0], [x, 1], ...; an x outside the grid fails when a cell is read.
template <class Grid>
auto ValuesAtX(Grid&& grid, int x) {
  using T = std::remove_cvref_t<decltype(std::declval<const std::remove_cvref_t<Grid>&>()(0, 0))>;
  return core::detail::MakeLazy<T>(
      std::forward<Grid>(grid),
      [](auto held, int row) -> Generator<T> {
        for (int y = 0; y < held->GetLength(1); ++y)
          co_yield (*held)(row, y);
      },
      x);
}

// The cells [0, y], [1, y], ...; a y outside the grid fails when a cell is read.
template <class Grid>
auto ValuesAtY(Grid&& grid, int y) {
  using T = std::remove_cvref_t<decltype(std::declval<const std::remove_cvref_t<Grid>&>()(0, 0))>;
  return core::detail::MakeLazy<T>(
      std::forward<Grid>(grid),
      [](auto held, int column) -> Generator<T> {
        for (int x = 0; x < held->GetLength(0); ++x)
          co_yield (*held)(x, column);
      },
      y);
}

template <class T>
void SetValuesAtX(Array2D<T>& grid, int x, const T& val) {
  for (int y = 0; y < grid.GetLength(1); ++y)
    grid(x, y) = val;
}

template <class T>
void SetValuesAtY(Array2D<T>& grid, int y, const T& val) {
  for (int x = 0; x < grid.GetLength(0); ++x)
    grid(x, y) = val;
}

// The element at length - 1: the last one, despite the name. Empty is an index error.
template <class Array>
const ElementOf<Array>& SecondLast(const Array& array) {
  if (std::size(array) == 0)
    throw std::out_of_range("SecondLast: empty array");
  return array[std::size(array) - 1];
}

// `count` newly made elements; owning pointers get a separate new object each.
template <class T>
std::vector<T> MakeNew(int count) {
  if (count < 0)
    throw std::length_error("MakeNew: negative count");
  std::vector<T> array;
  array.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    array.push_back(NewDefault<T>());
  return array;
}

}  // namespace ArrayUtil

}  // namespace zorrel::core
