// Random picks and shuffles over lists and sequences, guarded insertion and search with an out
// result. The UI action queue puts an action at a requested position of its list with TryInsert.
// Every draw goes through the run's shared random generator, so a seeded run repeats its picks.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/collections/CollectionErrors.h"
#include "core/collections/ListExtensions.h"
#include "core/collections/Sequence.h"
#include "platform/engine/Host.h"

namespace zorrel::core::ListExtension {

// Inserts at the index when 0 <= index < size, otherwise appends.
template <class List, class T>
void TryInsert(List& list, T&& item, int index) {
  if (index >= 0 && index < static_cast<int>(list.size())) {
    list.insert(list.begin() + index, std::forward<T>(item));
  } else {
    list.push_back(std::forward<T>(item));
  }
}

// The first element the predicate holds for and its position. When none does, `item` is the
// default and `index` the number of elements. An empty source or predicate is refused.
template <class Source, class Predicate, class T>
bool TryGetItem(const Source* source, const Predicate& predicate, T& item, int& index) {
  if (source == nullptr)
    throw ArgumentNullException("source");
  if constexpr (std::is_constructible_v<bool, const Predicate&>) {
    if (!static_cast<bool>(predicate))
      throw ArgumentNullException("predicate");
  }
  index = 0;
  for (const auto& candidate : *source) {
    if (std::invoke(predicate, candidate)) {
      item = candidate;
      return true;
    }
    ++index;
  }
  item = T{};
  return false;
}
template <class Source, class Predicate, class T>
bool TryGetItem(const Source& source, const Predicate& predicate, T& item, int& index) {
  return TryGetItem(&source, predicate, item, index);
}

inline engine::Random& SharedRandom() {
  return engine::Host::Current().random();
}

// An element at a position drawn from the shared generator; an empty list is an index error.
template <class List>
const typename List::value_type& RandomElement(const List& list) {
  return ListExtensions::Random(list, SharedRandom());
}

// `amount` elements at distinct positions, in the order drawn. Asking for more than the list
// holds gives every element once rather than drawing for ever.
template <class List>
std::vector<typename List::value_type> GetListRandom(const List& seedData, int amount) {
  std::vector<typename List::value_type> picked;
  if (amount <= 0)
    return picked;
  const int size = static_cast<int>(seedData.size());
  if (size == 0)
    throw std::out_of_range("GetListRandom: no elements to draw from");
  const int wanted = std::min(amount, size);
  std::unordered_set<int> taken;
  while (static_cast<int>(picked.size()) < wanted) {
    const int position = SharedRandom().Range(0, size);
    if (taken.insert(position).second)
      picked.push_back(seedData[position]);
  }
  return picked;
}

// `amount` integers drawn independently from [rangeMin, rangeMax). The first argument is any
// object the call hangs off and is not read.
template <class Any>
std::vector<int> GetRandomListInt(const Any&, int amount, int rangeMin = 0, int rangeMax = 100) {
  std::vector<int> values;
  for (int i = 0; i < amount; ++i)
    values.push_back(SharedRandom().Range(rangeMin, rangeMax));
  return values;
}

namespace detail {
// A uniformly random order of the elements, drawn afresh on every call.
template <class Source>
std::vector<ElementOf<Source>> Shuffled(const Source& source) {
  std::vector<ElementOf<Source>> items(std::ranges::begin(source), std::ranges::end(source));
  auto& random = SharedRandom();
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    std::swap(items[static_cast<std::size_t>(i)],
              items[static_cast<std::size_t>(random.Range(0, i + 1))]);
  }
  return items;
}

template <class T>
Generator<T> TakeShuffled(std::vector<T> items, int count) {
  for (int i = 0; i < count && i < static_cast<int>(items.size()); ++i)
    co_yield items[i];
}
}  // namespace detail

// The elements in a random order; each traversal has an order of its own.
template <class Source>
Sequence<ElementOf<Source>> ShuffleSource(Source&& source) {
  using T = ElementOf<Source>;
  return core::detail::MakeLazy<T>(std::forward<Source>(source), [](auto held) -> Generator<T> {
    return detail::TakeShuffled(detail::Shuffled(*held), std::numeric_limits<int>::max());
  });
}

// The same; kept under its second name for the callers that use it.
template <class Source>
Sequence<ElementOf<Source>> Shuffle(Source&& source) {
  return ShuffleSource(std::forward<Source>(source));
}

// `count` elements in a random order (all of them when there are fewer); a new pick per
// traversal.
template <class Source>
Sequence<ElementOf<Source>> PickRandom(Source&& source, int count) {
  using T = ElementOf<Source>;
  return core::detail::MakeLazy<T>(
      std::forward<Source>(source),
      [](auto held, int take) -> Generator<T> {
        return detail::TakeShuffled(detail::Shuffled(*held), take);
      },
      count);
}

// One element picked at random; an empty sequence is an invalid operation.
template <class Source>
ElementOf<Source> PickRandom(const Source& source) {
  std::vector<ElementOf<Source>> items(std::ranges::begin(source), std::ranges::end(source));
  if (items.empty())
    throw InvalidOperationException("Sequence contains no elements");
  return items[static_cast<std::size_t>(SharedRandom().Range(0, static_cast<int>(items.size())))];
}

}  // namespace zorrel::core::ListExtension
