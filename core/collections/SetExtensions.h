// Helpers for sets and untyped sequences: ranges in and out of a set, the union of sequences, the
// first element, dropping immediate repeats, capping groups, and lookups by position or identity.
// The blueprint reader collects the paths of the tables that failed to load with AddRange.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "core/collections/CollectionErrors.h"
#include "core/collections/ListExtensions.h"
#include "core/collections/Nullable.h"
#include "core/collections/Sequence.h"

namespace zorrel::core::SetExtensions {

template <class Set, class Items>
void AddRange(Set& set, const Items& items) {
  for (const auto& item : items)
    set.insert(item);
}

template <class Set, class Items>
void RemoveRange(Set& set, const Items& items) {
  for (const auto& item : items)
    set.erase(item);
}

// The union of every given sequence.
template <class First, class... Rest>
std::unordered_set<ElementOf<First>> MakeHashSet(const First& first, const Rest&... rest) {
  std::unordered_set<ElementOf<First>> set;
  AddRange(set, first);
  (AddRange(set, rest), ...);
  return set;
}

// The first element in the set's traversal order; an empty set is an invalid operation.
template <class Set>
const typename Set::value_type& First(const Set& set) {
  if (set.empty())
    throw InvalidOperationException("No elements.");
  return *set.begin();
}

// The elements without immediate repeats. The predecessor starts as the default, so for numbers
// a leading 0 is dropped too; null elements are never dropped.
template <class Source>
Sequence<ElementOf<Source>> IgnoreRepeats(Source&& source) {
  using T = ElementOf<Source>;
  return core::detail::MakeLazy<T>(std::forward<Source>(source), [](auto held) -> Generator<T> {
    T predecessor{};
    for (const auto& item : *held) {
      const bool repeat = !IsNull(predecessor) && item == predecessor;
      predecessor = item;
      if (!repeat)
        co_yield item;
    }
  });
}

namespace detail {
// The values of a keyed group (a pair of key and values) or of a plain group.
template <class Group>
const auto& ValuesOf(const Group& group) {
  if constexpr (requires { group.second; }) {
    return group.second;
  } else {
    return group;
  }
}
}  // namespace detail

// For each group, its first n values, n = getCountAllowed(the group's first value).
template <class Groups, class CountAllowed>
auto LimitGroups(Groups&& groups, CountAllowed getCountAllowed) {
  using Group = ElementOf<Groups>;
  using T = ElementOf<decltype(detail::ValuesOf(std::declval<const Group&>()))>;
  return core::detail::MakeLazy<T>(
      std::forward<Groups>(groups),
      [](auto held, CountAllowed countAllowed) -> Generator<T> {
        for (const auto& group : *held) {
          const auto& values = detail::ValuesOf(group);
          if (std::ranges::empty(values))
            continue;
          const int allowed = std::invoke(countAllowed, *std::ranges::begin(values));
          int taken = 0;
          for (const auto& value : values) {
            if (taken++ >= allowed)
              break;
            co_yield value;
          }
        }
      },
      std::move(getCountAllowed));
}

// The element at the index, or nothing when the sequence is shorter or the index negative.
template <class Source>
std::optional<ElementOf<Source>> EnumerableElementAt(const Source& source, int index) {
  return ListExtensions::ElementAt(source, index);
}

// Position of the element that is the very object given (identity, not equality); for pointer
// elements, the one pointing at it. -1 when there is none.
template <class Source, class Object>
int EnumerableIndexOf(const Source& source, const Object& object) {
  int position = 0;
  for (const auto& item : source) {
    bool same;
    if constexpr (PointerLike<ElementOf<Source>> && PointerLike<Object>) {
      same = std::to_address(item) == std::to_address(object);
    } else if constexpr (PointerLike<ElementOf<Source>>) {
      same = std::to_address(item) == std::addressof(object);
    } else {
      same = static_cast<const void*>(std::addressof(item)) ==
             static_cast<const void*>(std::addressof(object));
    }
    if (same)
      return position;
    ++position;
  }
  return -1;
}

}  // namespace zorrel::core::SetExtensions
