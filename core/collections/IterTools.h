// Sequence combinators: zipping sequences element by element (to the shortest, or to the longest
// with default fillers), the cartesian product, repeating, slicing by position and step, and
// turning a sequence into a queue, a stack or a grid. The saved-record store pairs record types,
// keys and stored texts with the three-sequence Zip.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <queue>
#include <ranges>
#include <stack>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/Array2D.h"
#include "core/collections/CollectionErrors.h"
#include "core/collections/Cursor.h"
#include "core/collections/Sequence.h"

namespace zorrel::core::IterTools {

namespace detail {
using core::detail::Cursor;
using core::detail::Held;
using core::detail::Hold;

template <class Selector, class... Sources>
using SelectedOf =
    std::remove_cvref_t<std::invoke_result_t<Selector&, const ElementOf<Sources>&...>>;

template <class... Ranges>
void ReleaseLastToFirst(std::tuple<Cursor<Ranges>...>& cursors) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (std::get<sizeof...(I) - 1 - I>(cursors).Release(), ...);
  }
  (std::index_sequence_for<Ranges...>{});
}

// Opens the cursors in source order on the first request; stops at the first source that has
// ended without advancing the ones after it. Cursors are released last to first.
template <class R, class Selector, class... Ranges>
Generator<R> ZipWalk(Selector selector, std::shared_ptr<const Ranges>... sources) {
  std::tuple<Cursor<Ranges>...> cursors{Cursor<Ranges>(*sources)...};
  while (std::apply([](auto&... c) { return (c.MoveNext() && ...); }, cursors)) {
    co_yield std::apply([&](auto&... c) -> R { return std::invoke(selector, c.Current()...); },
                        cursors);
  }
  ReleaseLastToFirst(cursors);
}

template <class T, class Range>
T CurrentOrDefault(const Cursor<Range>& cursor, bool hasNext) {
  return hasNext ? T(cursor.Current()) : T{};
}

// Advances every source at every step; ends when none advanced.
template <class R, class Selector, class... Ranges>
Generator<R> ZipLongestWalk(Selector selector, std::shared_ptr<const Ranges>... sources) {
  std::tuple<Cursor<Ranges>...> cursors{Cursor<Ranges>(*sources)...};
  for (;;) {
    const auto step = std::apply(
        [](auto&... c) { return std::array<bool, sizeof...(Ranges)>{c.MoveNext()...}; }, cursors);
    if (std::ranges::none_of(step, [](bool moved) { return moved; }))
      break;
    co_yield [&]<std::size_t... I>(std::index_sequence<I...>)->R {
      return std::invoke(selector, CurrentOrDefault<ElementOf<Ranges>>(std::get<I>(cursors),
                                                                       std::get<I>(step))...);
    }
    (std::index_sequence_for<Ranges...>{});
  }
  ReleaseLastToFirst(cursors);
}

template <class Outer>
using InnerOf = ElementOf<Outer>;
template <class Outer>
using ItemOf = ElementOf<InnerOf<Outer>>;

template <class Outer>
std::vector<Cursor<InnerOf<Outer>>> OpenAll(const Outer& outer) {
  std::vector<Cursor<InnerOf<Outer>>> cursors;
  for (const auto& inner : outer)
    cursors.emplace_back(inner);
  return cursors;
}

template <class Outer>
Generator<std::vector<ItemOf<Outer>>> ZipAllWalk(Held<Outer> outer, bool longest) {
  using T = ItemOf<Outer>;
  auto cursors = OpenAll(*outer);
  std::vector<char> moved(cursors.size());
  for (;;) {
    bool all = true;
    bool any = false;
    for (std::size_t i = 0; i < cursors.size(); ++i) {
      moved[i] = cursors[i].MoveNext();
      all = all && moved[i];
      any = any || moved[i];
    }
    if (longest ? !any : !all)
      break;
    std::vector<T> element;
    element.reserve(cursors.size());
    for (std::size_t i = 0; i < cursors.size(); ++i) {
      element.push_back(CurrentOrDefault<T>(cursors[i], moved[i]));
    }
    co_yield element;
  }
  for (auto& cursor : cursors)
    cursor.Release();
}

// An odometer over lists read once per traversal: the last position turns fastest.
template <class T>
Generator<std::vector<T>> ProductWalk(std::function<std::vector<std::vector<T>>()> readLists) {
  const std::vector<std::vector<T>> lists = readLists();
  for (const auto& list : lists) {
    if (list.empty())
      co_return;
  }
  std::vector<std::size_t> positions(lists.size(), 0);
  for (;;) {
    std::vector<T> element;
    element.reserve(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i)
      element.push_back(lists[i][positions[i]]);
    co_yield element;
    std::size_t i = lists.size();
    for (;;) {
      if (i == 0)
        co_return;  // every combination was handed out
      --i;
      if (++positions[i] < lists[i].size())
        break;
      positions[i] = 0;
    }
  }
}

template <class Range>
std::vector<ElementOf<Range>> ReadAll(const Range& range) {
  std::vector<ElementOf<Range>> list;
  for (const auto& item : range)
    list.push_back(item);
  return list;
}

template <class Range>
Generator<ElementOf<Range>> CycleWalk(Held<Range> source, int count) {
  if (count == 0)
    co_return;
  std::vector<ElementOf<Range>> cache;
  for (const auto& item : *source) {
    cache.push_back(item);
    co_yield cache.back();
  }
  // An endless cycle of nothing would never hand anything out: it ends instead.
  if (cache.empty())
    co_return;
  for (; count != 1; --count) {
    for (const auto& item : cache)
      co_yield item;
  }
}

template <class Range>
Generator<ElementOf<Range>> SliceWalk(Held<Range> source, int start, int stop, int step) {
  std::int64_t position = 0;
  for (const auto& item : *source) {
    if (position >= stop)
      co_return;
    const std::int64_t offset = position - start;
    // A step of 0 keeps only the element at `start`; checked before any remainder is taken.
    const bool taken = offset >= 0 && (step == 0 ? offset == 0 : offset % step == 0);
    if (taken)
      co_yield item;
    ++position;
  }
}

}  // namespace detail

namespace detail {
// A zip with a selector over held sources: to the shortest, or to the longest with defaults.
template <bool kLongest, class Selector, class... Sources>
auto MakeZip(Selector selector, Sources&&... sources) {
  using R = SelectedOf<Selector, Sources...>;
  return Sequence<R>(
      [selector = std::move(selector), ... held = Hold(std::forward<Sources>(sources))] {
        if constexpr (kLongest) {
          return ZipLongestWalk<R>(selector, held...);
        } else {
          return ZipWalk<R>(selector, held...);
        }
      });
}

template <class Sequences>
auto MakeZipAll(Sequences&& enumerables, bool longest) {
  using T = ItemOf<Sequences>;
  return Sequence<std::vector<T>>([all = Hold(std::forward<Sequences>(enumerables)), longest] {
    return ZipAllWalk<std::remove_cvref_t<Sequences>>(all, longest);
  });
}
}  // namespace detail

// Element i is resultSelector(first[i], second[i]); ends as soon as one source ends (when
// `first` has ended, `second` is not advanced).
template <class First, class Second, class Selector>
auto Zip(First&& first, Second&& second, Selector resultSelector) {
  return detail::MakeZip<false>(std::move(resultSelector), std::forward<First>(first),
                                std::forward<Second>(second));
}

// Three sources, advanced first, second, third, stopping at the first that has ended.
template <class First, class Second, class Third, class Selector>
auto Zip(First&& first, Second&& second, Third&& third, Selector resultSelector) {
  return detail::MakeZip<false>(std::move(resultSelector), std::forward<First>(first),
                                std::forward<Second>(second), std::forward<Third>(third));
}

// Arrays of the current elements of every sequence, while all of them advance. With no
// sequences at all it never ends and yields an empty array at every step.
template <class Sequences>
auto Zip(Sequences&& enumerables) {
  return detail::MakeZipAll(std::forward<Sequences>(enumerables), false);
}

// Runs to the longest source; a source that has ended contributes the default of its type.
template <class First, class Second, class Selector>
auto ZipLongest(First&& first, Second&& second, Selector resultSelector) {
  return detail::MakeZip<true>(std::move(resultSelector), std::forward<First>(first),
                               std::forward<Second>(second));
}

template <class First, class Second, class Third, class Selector>
auto ZipLongest(First&& first, Second&& second, Third&& third, Selector resultSelector) {
  return detail::MakeZip<true>(std::move(resultSelector), std::forward<First>(first),
                               std::forward<Second>(second), std::forward<Third>(third));
}

// Arrays holding, per input position, the current element or the default, while any advances.
template <class Sequences>
auto ZipLongest(Sequences&& enumerables) {
  return detail::MakeZipAll(std::forward<Sequences>(enumerables), true);
}

// The cartesian product, last sequence fastest. Each traversal reads every input once, so
// inputs that can be read only once still give every combination. No inputs give one empty
// array.
template <class Sequences>
auto Product(Sequences&& enumerables) {
  using T = detail::ItemOf<Sequences>;
  return Sequence<std::vector<T>>([all = detail::Hold(std::forward<Sequences>(enumerables))] {
    return detail::ProductWalk<T>([all] {
      std::vector<std::vector<T>> lists;
      for (const auto& inner : *all)
        lists.push_back(detail::ReadAll(inner));
      return lists;
    });
  });
}

// The product of `repeat` copies of one sequence; a negative `repeat` is refused at the call.
template <class Source>
auto Product(Source&& enumerable, int repeat) {
  if (repeat < 0) {
    throw std::out_of_range("Product: repeat must not be negative (Parameter 'repeat')");
  }
  using T = ElementOf<Source>;
  return Sequence<std::vector<T>>(
      [source = detail::Hold(std::forward<Source>(enumerable)), repeat] {
        return detail::ProductWalk<T>([source, repeat] {
          std::vector<std::vector<T>> lists;
          for (int i = 0; i < repeat; ++i)
            lists.push_back(detail::ReadAll(*source));
          return lists;
        });
      });
}

// The whole source `count` times in a row (without end when negative). The source is read once
// per traversal; later passes replay what the first one saw.
template <class Source>
auto Cycle(Source&& enumerable, int count = -1) {
  using T = ElementOf<Source>;
  return Sequence<T>([source = detail::Hold(std::forward<Source>(enumerable)), count] {
    return detail::CycleWalk<std::remove_cvref_t<Source>>(source, count);
  });
}

// Elements at positions p with start <= p < stop and (p - start) divisible by `step`; a negative
// step acts as its absolute value, and a step of 0 keeps only the element at `start`.
template <class Source>
auto Slice(Source&& enumerable, int start, int stop, int step = 1) {
  using T = ElementOf<Source>;
  return Sequence<T>([source = detail::Hold(std::forward<Source>(enumerable)), start, stop, step] {
    return detail::SliceWalk<std::remove_cvref_t<Source>>(source, start, stop, step);
  });
}

// A grid with one row per input row; every row must have the same, one length.
template <class Rows>
auto To2DArray(const Rows& source) {
  using T = detail::ItemOf<Rows>;
  constexpr const char* kNotRectangular = "The given jagged array is not rectangular";
  const auto rows = std::ranges::distance(source);
  if (rows == 0)
    throw InvalidOperationException(kNotRectangular);
  const auto columns = std::ranges::distance(*std::ranges::begin(source));
  for (const auto& row : source) {
    if (std::ranges::distance(row) != columns)
      throw InvalidOperationException(kNotRectangular);
  }
  Array2D<T> grid(static_cast<int>(rows), static_cast<int>(columns));
  int x = 0;
  for (const auto& row : source) {
    int y = 0;
    for (const auto& cell : row)
      grid(x, y++) = cell;
    ++x;
  }
  return grid;
}

// A queue with the first element at the front.
template <class Source>
auto ToQueue(const Source& enumerable) {
  std::queue<ElementOf<Source>> queue;
  for (const auto& item : enumerable)
    queue.push(item);
  return queue;
}

// A stack with the last element on top.
template <class Source>
auto ToStack(const Source& enumerable) {
  std::stack<ElementOf<Source>> stack;
  for (const auto& item : enumerable)
    stack.push(item);
  return stack;
}

}  // namespace zorrel::core::IterTools
