// Sequence walks: an array as a sequence, neighbouring pairs, the leading run of equal values and
// a depth-first walk of a tree.
#pragma once

#include <functional>
#include <optional>
#include <stack>
#include <type_traits>
#include <utility>

#include "core/collections/Nullable.h"
#include "core/collections/Sequence.h"

namespace zorrel::core::ListUtil {

// The array's elements in order.
template <class Array>
Sequence<ElementOf<Array>> List(Array&& array) {
  using T = ElementOf<Array>;
  return core::detail::MakeLazy<T>(std::forward<Array>(array), [](auto held) -> Generator<T> {
    for (const auto& item : *held)
      co_yield item;
  });
}

// The array's non-null elements in order.
template <class Array>
Sequence<ElementOf<Array>> NonNull(Array&& array) {
  using T = ElementOf<Array>;
  return core::detail::MakeLazy<T>(std::forward<Array>(array), [](auto held) -> Generator<T> {
    for (const auto& item : *held) {
      if (!IsNull(item))
        co_yield item;
    }
  });
}

// (default, first), (first, second), (second, third), ...
template <class Source>
Sequence<std::pair<ElementOf<Source>, ElementOf<Source>>> GetPrevAndCurrentPairs(Source&& source) {
  using T = ElementOf<Source>;
  using Pair = std::pair<T, T>;
  return core::detail::MakeLazy<Pair>(std::forward<Source>(source),
                                      [](auto held) -> Generator<Pair> {
                                        T previous{};
                                        for (const auto& item : *held) {
                                          co_yield Pair(previous, item);
                                          previous = item;
                                        }
                                      });
}

// The leading run of elements whose `testSame` value equals the first element's; a null first
// value ends the run after the first element.
template <class Source, class TestSame>
Sequence<ElementOf<Source>> TakeSame(Source&& source, TestSame testSame) {
  using T = ElementOf<Source>;
  return core::detail::MakeLazy<T>(
      std::forward<Source>(source),
      [](auto held, TestSame test) -> Generator<T> {
        using Value = std::remove_cvref_t<std::invoke_result_t<TestSame&, const T&>>;
        std::optional<Value> first;
        for (const auto& item : *held) {
          Value value = std::invoke(test, item);
          if (!first) {
            first.emplace(std::move(value));
          } else if (IsNull(*first) || *first < value || value < *first) {
            co_return;
          }
          co_yield item;
        }
      },
      std::move(testSame));
}

// False as soon as an element compares greater than its predecessor, so the sequence must never
// rise. The predecessor starts as the default, so for numbers a first element above 0 already
// answers false.
template <class Source>
bool IsSortedAscending(const Source& source) {
  ElementOf<Source> predecessor{};
  for (const auto& item : source) {
    if (!IsNull(predecessor) && predecessor < item)
      return false;
    predecessor = item;
  }
  return true;
}

namespace detail {
template <class Children>
decltype(auto) Deref(const Children& children) {
  if constexpr (requires { *children; } && !std::ranges::range<Children>) {
    return *children;
  } else {
    return (children);
  }
}
}  // namespace detail

// (node, level) pairs of a depth-first walk from `root`. `getChildren` (node -> children, or a
// null pointer or empty optional for none) is asked for a node's children only when the element
// after it is requested; the last child is visited first.
template <class Node, class GetChildren>
Sequence<std::pair<Node, int>> DepthFirstTraversal(Node root, GetChildren getChildren) {
  using Entry = std::pair<Node, int>;
  auto walk = [](Node start, GetChildren children) -> Generator<Entry> {
    std::stack<Entry> pending;
    pending.emplace(std::move(start), 0);
    while (!pending.empty()) {
      Entry entry = std::move(pending.top());
      pending.pop();
      co_yield entry;
      const auto found = std::invoke(children, entry.first);
      if (IsNull(found))
        continue;
      for (const auto& child : detail::Deref(found))
        pending.emplace(child, entry.second + 1);
    }
  };
  return Sequence<Entry>([root = std::move(root), getChildren = std::move(getChildren), walk] {
    return walk(root, getChildren);
  });
}

}  // namespace zorrel::core::ListUtil
