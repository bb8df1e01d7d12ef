// Helpers for queues, stacks and general collections: adding ranges, draining a queue into a
// list, guarded adds, containment of several values, and reads and writes by position.
#pragma once

#include <algorithm>
#include <queue>
#include <ranges>
#include <stack>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/collections/CollectionErrors.h"
#include "core/collections/ListExtensions.h"
#include "core/collections/Nullable.h"

namespace zorrel::core {

namespace QueueExtensions {

template <class Queue, class Items>
void AddRange(Queue& queue, const Items& items) {
  for (const auto& item : items)
    queue.push(item);
}

// Takes `count` elements from the front, in order. A queue that runs empty first is an invalid
// operation; what was taken until then stays taken.
template <class Queue>
std::vector<typename Queue::value_type> DequeueIntoList(Queue& queue, int count) {
  std::vector<typename Queue::value_type> taken;
  for (int i = 0; i < count; ++i) {
    if (queue.empty())
      throw InvalidOperationException("Queue empty.");
    taken.push_back(std::move(queue.front()));
    queue.pop();
  }
  return taken;
}

}  // namespace QueueExtensions

namespace StackExtensions {

// Pushes in order, so the last element ends on top.
template <class Stack, class Items>
void PushRange(Stack& stack, const Items& items) {
  for (const auto& item : items)
    stack.push(item);
}

}  // namespace StackExtensions

namespace CollectionExtensions {

namespace detail {
template <class Collection, class T>
void Add(Collection& collection, const T& item) {
  if constexpr (requires { collection.push_back(item); }) {
    collection.push_back(item);
  } else {
    collection.insert(item);
  }
}
template <class Collection, class T>
bool Contains(const Collection& collection, const T& item) {
  if constexpr (requires { collection.contains(item); }) {
    return collection.contains(item);
  } else {
    return std::ranges::find(collection, item) != std::ranges::end(collection);
  }
}
}  // namespace detail

template <class Collection, class T>
bool AddNotNull(Collection& collection, const T& element) {
  if (IsNull(element))
    return false;
  detail::Add(collection, element);
  return true;
}

template <class Collection, class T>
bool AddUnique(Collection& collection, const T& item) {
  if (detail::Contains(collection, item))
    return false;
  detail::Add(collection, item);
  return true;
}

// True when every value is in the collection (true for no values).
template <class Collection, class Values>
bool ContainsAll(const Collection& collection, const Values& values) {
  return std::ranges::all_of(values,
                             [&](const auto& v) { return detail::Contains(collection, v); });
}

// True when at least one value is in the collection (false for no values).
template <class Collection, class Values>
bool ContainsAny(const Collection& collection, const Values& values) {
  return std::ranges::any_of(values,
                             [&](const auto& v) { return detail::Contains(collection, v); });
}

template <class Collection>
bool HasIndex(const Collection& collection, int index) {
  return index >= 0 && index < ListExtensions::Count(collection);
}

// The element at the traversal position, or the default (or `defaultVal`) outside.
template <class Collection>
ElementOf<Collection> IndexOrDefault(const Collection& collection, int index) {
  return ListExtensions::GetAtIndexOrDefault(collection, index);
}
template <class Collection, class T>
ElementOf<Collection> IndexOrDefault(const Collection& collection, int index, const T& defaultVal) {
  auto found = ListExtensions::ElementAt(collection, index);
  return found ? std::move(*found) : ElementOf<Collection>(defaultVal);
}

// Pads the list with defaults until the index exists, then stores `val` there (replacing, not
// shifting). A negative index is an index error.
template <class List, class T>
void InsertAtIndex(List& list, int index, const T& val) {
  if (index < 0)
    throw std::out_of_range("InsertAtIndex: negative index");
  while (ListExtensions::Count(list) <= index)
    list.emplace_back();
  list[static_cast<std::size_t>(index)] = val;
}

}  // namespace CollectionExtensions

}  // namespace zorrel::core
