// Threshold lists and a shuffle for the game's own lists: a look switcher keeps (threshold,
// object) pairs and shows the object of the highest threshold below a stat's value. Chance
// comes from the engine's seedable generator, so a run with one seed shuffles alike.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace zorrel::economy {

template <class T>
struct Element {
  float value = 0;
  T item{};

  // Yields both members: `auto [threshold, object] = element;`.
  template <std::size_t I>
  const auto& get() const {
    if constexpr (I == 0)
      return value;
    else
      return item;
  }
};

namespace ListExtensions {

// Largest threshold first; equal thresholds keep their order, so a run sorts alike every time.
template <class T>
void Init(std::vector<Element<T>>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Element<T>& a, const Element<T>& b) { return a.value > b.value; });
}

// The item of the first element, in list order, whose threshold is strictly below
// `currentValue`; none when there is no such element.
template <class T>
std::optional<T> Get(const std::vector<Element<T>>& list, float currentValue) {
  for (const Element<T>& element : list) {
    if (element.value < currentValue)
      return element.item;
  }
  return std::nullopt;
}

// Fisher-Yates from the back; a list of fewer than two elements stays as it is.
template <class T>
void Shuffle(std::span<T> list, engine::Random& random = engine::Random::Shared()) {
  for (int n = static_cast<int>(list.size()); n >= 2; --n) {
    const int k = random.Range(0, n);
    std::swap(list[k], list[n - 1]);
  }
}
template <class T>
void Shuffle(std::vector<T>& list, engine::Random& random = engine::Random::Shared()) {
  Shuffle(std::span<T>(list), random);
}

}  // namespace ListExtensions

}  // namespace zorrel::economy

template <class T>
struct std::tuple_size<zorrel::economy::Element<T>> : std::integral_constant<std::size_t, 2> {};
template <class T>
struct std::tuple_element<0, zorrel::economy::Element<T>> {
  using type = const float;
};
template <class T>
struct std::tuple_element<1, zorrel::economy::Element<T>> {
  using type = const T;
};
