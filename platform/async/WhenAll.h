// Waiting for several tasks at once: the result comes when every task has finished, with the
// results in the order the tasks were given. A task that failed fails the whole wait with its
// failure (the first in order); further failures are logged so none is lost.
#pragma once

#include <exception>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/async/Task.h"

namespace zorrel::async {

namespace detail {

// What a task of T leaves in a when-all tuple (a Task<> leaves an empty mark).
template <class T>
using WhenAllSlot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

inline void KeepFirstError(std::exception_ptr& firstError) {
  if (!firstError) {
    firstError = std::current_exception();
  } else {
    ReportUnobserved(std::current_exception());
  }
}

template <class T>
Task<std::optional<WhenAllSlot<T>>> Settle(Task<T>& task, std::exception_ptr& firstError) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      co_return std::monostate{};
    } else {
      co_return co_await task;
    }
  } catch (...) {
    KeepFirstError(firstError);
  }
  co_return std::nullopt;
}

}  // namespace detail

// All tasks of a list: Task<std::vector<T>> of their values, or Task<> for a list of Task<>.
template <class T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(
    std::vector<Task<T>> tasks) {
  std::exception_ptr firstError;
  [[maybe_unused]] std::vector<detail::WhenAllSlot<T>> results;
  if constexpr (!std::is_void_v<T>)
    results.reserve(tasks.size());
  for (auto& task : tasks) {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await task;
      } else {
        results.push_back(co_await task);
      }
    } catch (...) {
      detail::KeepFirstError(firstError);
    }
  }
  if (firstError)
    std::rethrow_exception(firstError);
  if constexpr (!std::is_void_v<T>)
    co_return results;
}

// A fixed set of tasks of any result types: a tuple of their results, in order (an empty mark,
// std::monostate, for each Task<>).
template <class... T>
requires(sizeof...(T) > 0) Task<std::tuple<detail::WhenAllSlot<T>...>> WhenAll(Task<T>... tasks) {
  std::exception_ptr firstError;
  std::tuple<std::optional<detail::WhenAllSlot<T>>...> settled{
      co_await detail::Settle(tasks, firstError)...};
  if (firstError)
    std::rethrow_exception(firstError);
  co_return std::apply(
      [](auto&... slot) { return std::tuple<detail::WhenAllSlot<T>...>{std::move(*slot)...}; },
      settled);
}

}  // namespace zorrel::async
