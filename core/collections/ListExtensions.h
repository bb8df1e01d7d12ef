// Helpers for lists and sequences: searching, picking extremes, adding and replacing, splitting,
// padding and walking. Lists are std::vector; sequences are any container or `Sequence`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/collections/CollectionErrors.h"
#include "core/collections/Cursor.h"
#include "core/collections/DictionaryAdd.h"
#include "core/collections/Nullable.h"
#include "core/collections/Sequence.h"
#include "platform/engine/Random.h"

namespace zorrel::core::ListExtensions {

// The size of a container that knows it, else the number of elements one traversal finds.
template <class Source>
int Count(const Source& source) {
  if constexpr (std::ranges::sized_range<const Source>) {
    return static_cast<int>(std::ranges::size(source));
  } else {
    int count = 0;
    for (auto it = std::ranges::begin(source); it != std::ranges::end(source); ++it)
      ++count;
    return count;
  }
}

// Position of the first element the predicate holds for; -1 when none.
template <class Source, class Predicate>
int IndexOf(const Source& source, Predicate predicate) {
  int index = 0;
  for (const auto& item : source) {
    if (std::invoke(predicate, item))
      return index;
    ++index;
  }
  return -1;
}

template <class List, class Predicate>
int FirstIndex(const List& list, Predicate predicate) {
  return IndexOf(list, std::move(predicate));
}

template <class List, class Predicate>
bool RemoveFirst(List& list, Predicate predicate) {
  const int index = FirstIndex(list, std::move(predicate));
  if (index < 0)
    return false;
  list.erase(list.begin() + index);
  return true;
}

template <class List, class T>
bool AddOnce(List& list, const T& entry) {
  if (std::ranges::find(list, entry) != list.end())
    return false;
  list.push_back(entry);
  return true;
}

template <class List, class T, class Predicate>
void AddOrReplace(List& list, const T& item, Predicate predicate) {
  const int index = FirstIndex(list, std::move(predicate));
  if (index < 0) {
    list.push_back(item);
  } else {
    list[static_cast<std::size_t>(index)] = item;
  }
}

template <class Set, class T>
void AddNonNull(Set& set, const T& value) {
  if (!IsNull(value))
    set.insert(value);
}

// Adds the pair unless the key is null; a key already present is a duplicate-key error.
template <class Map, class K, class V>
void AddNonNullKey(Map& map, const K& key, const V& value) {
  if (IsNull(key))
    return;
  core::detail::AddPair(map, key, value);
}

template <class Map, class K>
typename Map::mapped_type GetOrDefault(const Map& map, const K& key) {
  if (IsNull(key))
    return {};
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type{} : found->second;
}

// The first matching element, or (when none matches, or the match is null) a new one made by
// `create` and appended.
template <class List, class Predicate, class Create>
typename List::value_type& GetOrAdd(List& list, Predicate predicate, Create create) {
  const int index = FirstIndex(list, std::move(predicate));
  if (index >= 0 && !IsNull(list[static_cast<std::size_t>(index)])) {
    return list[static_cast<std::size_t>(index)];
  }
  list.push_back(std::invoke(create));
  return list.back();
}

template <class List, class Predicate>
typename List::value_type& GetOrAdd(List& list, Predicate predicate) {
  return GetOrAdd(list, std::move(predicate), NewDefault<typename List::value_type>);
}

// The element at the index (by traversal position), or nothing outside the container. A
// sequence that does not know its size is walked once, only as far as the index.
template <class Source>
std::optional<ElementOf<Source>> ElementAt(const Source& source, int index) {
  if (index < 0)
    return std::nullopt;
  if constexpr (std::ranges::sized_range<const Source>) {
    if (index >= Count(source))
      return std::nullopt;
    auto it = std::ranges::begin(source);
    std::ranges::advance(it, index);
    return *it;
  } else {
    int position = 0;
    for (const auto& item : source) {
      if (position++ == index)
        return item;
    }
    return std::nullopt;
  }
}

// The element at the index (by traversal position), or the default outside the container.
template <class Source>
ElementOf<Source> GetAtIndexOrDefault(const Source& source, int index) {
  auto found = ElementAt(source, index);
  return found ? std::move(*found) : ElementOf<Source>{};
}

// An element at a position drawn from the caller's generator; an empty list is an index error.
template <class List>
const typename List::value_type& Random(const List& list, engine::Random& random) {
  return list.at(static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size()))));
}

namespace detail {
// The extreme of `distanceFunc` over the elements; ties keep the earlier element, and a null
// current choice is always replaced.
template <bool kLargest, class List, class Distance>
ElementOf<List> Extreme(const List& list, Distance distanceFunc) {
  using Value = std::remove_cvref_t<std::invoke_result_t<Distance&, const ElementOf<List>&>>;
  ElementOf<List> choice{};
  Value best = kLargest ? std::numeric_limits<Value>::lowest() : std::numeric_limits<Value>::max();
  for (const auto& item : list) {
    const Value value = std::invoke(distanceFunc, item);
    if ((kLargest ? value > best : value < best) || IsNull(choice)) {
      choice = item;
      best = value;
    }
  }
  return choice;
}
}  // namespace detail

// The element with the smallest value of `distanceFunc` (float or double); empty gives default.
template <class List, class Distance>
ElementOf<List> MinObj(const List& list, Distance distanceFunc) {
  return detail::Extreme<false>(list, std::move(distanceFunc));
}

template <class List, class Distance>
ElementOf<List> MaxObj(const List& list, Distance distanceFunc) {
  return detail::Extreme<true>(list, std::move(distanceFunc));
}

// The smallest element itself (the first of equal ones); an empty list gives the default.
template <class List>
ElementOf<List> MinIndex(const List& list) {
  auto it = std::ranges::begin(list);
  const auto end = std::ranges::end(list);
  if (it == end)
    return {};
  ElementOf<List> choice = *it;
  for (++it; it != end; ++it) {
    if (*it < choice)
      choice = *it;
  }
  return choice;
}

// Position of the smallest element by `comparer` (a three-way comparison returning an int);
// -1 for an empty list.
template <class List, class Comparer>
int MinIndex(const List& list, Comparer comparer) {
  if (std::ranges::empty(list))
    return -1;
  int choice = 0;
  for (int i = 1; i < static_cast<int>(std::ranges::size(list)); ++i) {
    if (std::invoke(comparer, list[i], list[choice]) < 0)
      choice = i;
  }
  return choice;
}

// The element at size / 2 of the list in ascending order (the upper middle of an even count);
// the list itself is not changed. An empty list gives the default.
template <class List>
ElementOf<List> Median(const List& list, bool sorted = false) {
  if (std::ranges::empty(list))
    return {};
  const auto middle = std::ranges::size(list) / 2;
  if (sorted)
    return list[middle];
  std::vector<ElementOf<List>> scratch(std::ranges::begin(list), std::ranges::end(list));
  std::ranges::nth_element(scratch, scratch.begin() + static_cast<std::ptrdiff_t>(middle));
  return scratch[middle];
}

// (true, first) when the sequence is not empty and every element equals the first.
template <class Source>
std::pair<bool, ElementOf<Source>> AllSame(const Source& source) {
  auto it = std::ranges::begin(source);
  const auto end = std::ranges::end(source);
  if (it == end)
    return {false, {}};
  ElementOf<Source> first = *it;
  for (++it; it != end; ++it) {
    if (!(*it == first))
      return {false, {}};
  }
  return {true, first};
}

// A new list of each element's own clone (`Clone()` on the element or through its pointer).
template <class List>
auto Clone(const List& list) {
  using T = ElementOf<List>;
  std::vector<T> clones;
  clones.reserve(std::ranges::size(list));
  for (const auto& item : list) {
    if constexpr (requires { item.Clone(); }) {
      clones.push_back(item.Clone());
    } else {
      clones.push_back(item->Clone());
    }
  }
  return clones;
}

// The first element whose object is a T, as a T*; null when none is or the list is null.
template <class T, class List>
T* FirstOfTypeOrDefault(const List* list) {
  if (list == nullptr)
    return nullptr;
  for (const auto& item : *list) {
    if (auto* match = dynamic_cast<T*>(std::to_address(item)))
      return match;
  }
  return nullptr;
}
template <class T, class List>
T* FirstOfTypeOrDefault(const List& list) {
  return FirstOfTypeOrDefault<T>(&list);
}

// The elements the predicate holds for, and the others, each in sequence order.
template <class Source, class Predicate>
auto SplitOnPredicate(const Source* source, Predicate predicate) {
  std::pair<std::vector<ElementOf<Source>>, std::vector<ElementOf<Source>>> split;
  if (source == nullptr)
    return split;
  for (const auto& item : *source) {
    (std::invoke(predicate, item) ? split.first : split.second).push_back(item);
  }
  return split;
}
template <class Source, class Predicate>
auto SplitOnPredicate(const Source& source, Predicate predicate) {
  return SplitOnPredicate(&source, std::move(predicate));
}

// The elements at positions 0, n, 2n, ... (a negative n acts as its absolute value); n = 0
// keeps only the first element.
template <class Source>
Sequence<ElementOf<Source>> EveryNthElement(Source&& source, int n) {
  using T = ElementOf<Source>;
  return core::detail::MakeLazy<T>(
      std::forward<Source>(source),
      [](auto held, int step) -> Generator<T> {
        std::int64_t position = 0;
        for (const auto& item : *held) {
          // Zero is answered before any remainder is taken.
          if (step == 0 ? position == 0 : position % step == 0)
            co_yield item;
          if (step == 0 && position == 0)
            co_return;
          ++position;
        }
      },
      n);
}

// The elements, then defaults up to `len` elements in all.
template <class Source>
Sequence<ElementOf<Source>> EnsureMinLength(Source&& source, int len) {
  using T = ElementOf<Source>;
  return core::detail::MakeLazy<T>(
      std::forward<Source>(source),
      [](auto held, int length) -> Generator<T> {
        int count = 0;
        for (const auto& item : *held) {
          co_yield item;
          ++count;
        }
        for (; count < length; ++count)
          co_yield T{};
      },
      len);
}

// The positions of the null elements, ascending.
template <class Source>
Sequence<int> NullIndices(Source&& source) {
  return core::detail::MakeLazy<int>(std::forward<Source>(source), [](auto held) -> Generator<int> {
    int position = 0;
    for (const auto& item : *held) {
      if (IsNull(item))
        co_yield position;
      ++position;
    }
  });
}

// The run-time type of each element (of the object a pointer element points at).
template <class Source>
Sequence<std::type_index> Types(Source&& source) {
  return core::detail::MakeLazy<std::type_index>(std::forward<Source>(source),
                                                 [](auto held) -> Generator<std::type_index> {
                                                   for (const auto& item : *held) {
                                                     if constexpr (requires { *item; }) {
                                                       const auto& target = *item;
                                                       co_yield std::type_index(typeid(target));
                                                     } else {
                                                       co_yield std::type_index(typeid(item));
                                                     }
                                                   }
                                                 });
}

// Calls zipFunc on the pairs of both sequences, stopping at the shorter.
template <class Left, class Right, class ZipFunc>
void ZipApply(const Left& left, const Right& right, ZipFunc zipFunc) {
  core::detail::Cursor<Left> l(left);
  core::detail::Cursor<Right> r(right);
  while (l.MoveNext() && r.MoveNext())
    std::invoke(zipFunc, l.Current(), r.Current());
}

template <class Source, class Action>
void ForEach(Source&& source, Action action) {
  for (auto&& item : source)
    std::invoke(action, item);
}

template <class Source, class Handler>
void ForEachIndex(Source&& source, Handler handler) {
  int index = 0;
  for (auto&& item : source)
    std::invoke(handler, item, index++);
}

}  // namespace zorrel::core::ListExtensions
