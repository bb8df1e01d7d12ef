// Helpers for dictionaries: independent copies and merges, keys and values as text, a debug
// text, the value under a key or one made and added by a factory, and adding a whole dictionary.
// The saved-record store caches loaded records by key with GetOrAdd; the analytics service hands
// a Copy of the changed user properties to its event before it clears its own.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/collections/CollectionErrors.h"
#include "core/collections/DictionaryAdd.h"
#include "core/collections/ListExtensions.h"
#include "core/collections/Nullable.h"
#include "core/collections/TextForm.h"
#include "platform/async/Task.h"

namespace zorrel::core {

namespace detail {
template <class Map>
const Map* AsPointer(const Map* map) {
  return map;
}
template <class Map>
const Map* AsPointer(const Map& map) {
  return &map;
}
template <class Arg>
using MapOf = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<Arg>>>;
}  // namespace detail

namespace DictionaryExtension {

// A new dictionary with the same pairs; a null source gives an empty one.
template <class Map>
Map Copy(const Map* source) {
  return source == nullptr ? Map{} : Map(*source);
}
template <class Map>
Map Copy(const Map& source) {
  return Map(source);
}

// A copy of `source`, then each given dictionary's pairs whose keys are not present yet, in
// order: earlier values win. Null dictionaries are skipped; the inputs are not changed.
template <class Source, class... Others>
detail::MapOf<Source> Merge(const Source& source, const Others&... dictionaries) {
  auto merged = Copy(detail::AsPointer(source));
  auto addNew = [&merged](const auto* other) {
    if (other == nullptr)
      return;
    for (const auto& [key, value] : *other)
      merged.try_emplace(key, value);
  };
  (addNew(detail::AsPointer(dictionaries)), ...);
  return merged;
}

// Keys as text, values kept. Two keys with the same text are a duplicate-key error.
template <class Map>
auto ToGeneric(const Map* source) {
  std::map<std::string, typename Map::mapped_type> generic;
  if (source == nullptr)
    return generic;
  for (const auto& [key, value] : *source)
    detail::AddPair(generic, ToText(key), value);
  return generic;
}
template <class Map>
auto ToGeneric(const Map& source) {
  return ToGeneric(&source);
}

// Keys and values as text; a null value stays null.
template <class Map>
std::map<std::string, std::optional<std::string>> ToStringVals(const Map* source) {
  std::map<std::string, std::optional<std::string>> texts;
  if (source == nullptr)
    return texts;
  for (const auto& [key, value] : *source) {
    detail::AddPair(texts, ToText(key),
                    IsNull(value) ? std::nullopt : std::optional<std::string>(ToText(value)));
  }
  return texts;
}
template <class Map>
std::map<std::string, std::optional<std::string>> ToStringVals(const Map& source) {
  return ToStringVals(&source);
}

// The text of the value under the key; nothing when the key is absent. A present key holding a
// null value is an error.
template <class Map>
std::optional<std::string> TryGetString(const Map& map, const std::string& key) {
  const auto found = map.find(key);
  if (found == map.end())
    return std::nullopt;
  if (IsNull(found->second))
    throw ArgumentNullException(key);
  return ToText(found->second);
}

// "{key=value,...}" in traversal order; null keys and values print as nothing.
template <class Map>
std::string ToDebugString(const Map& map) {
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first)
      text += ',';
    first = false;
    text += ToText(key);
    text += '=';
    text += ToText(value);
  }
  text += '}';
  return text;
}

}  // namespace DictionaryExtension

namespace DictionaryExtensions {

namespace detail {
template <class T>
inline constexpr bool kIsTask = false;
template <class T>
inline constexpr bool kIsTask<async::Task<T>> = true;
template <class F>
concept TaskFactory = kIsTask<std::remove_cvref_t<std::invoke_result_t<F&>>>;
}  // namespace detail

// The value under the key, or one made by `valueFunc` (called once) and added.
template <class Map, class K, class ValueFunc>
requires(!detail::TaskFactory<ValueFunc>)
    typename Map::mapped_type& GetOrAdd(Map& map, const K& key, ValueFunc valueFunc) {
  if (auto found = map.find(key); found != map.end())
    return found->second;
  return core::detail::AddPair(map, key, std::invoke(valueFunc));
}

// The same with a factory that answers later: completes with the value under the key, or awaits
// the factory and adds its result. A failing factory, or a key that another request added in the
// meantime (both requests call their factory), fails the task and adds nothing. The dictionary
// must outlive the task.
template <class Map, class ValueFunc>
requires detail::TaskFactory<ValueFunc> async::Task<typename Map::mapped_type> GetOrAdd(
    Map& map, typename Map::key_type key, ValueFunc valueFunc) {
  if (auto found = map.find(key); found != map.end())
    co_return found->second;
  auto value = co_await std::invoke(valueFunc);
  co_return core::detail::AddPair(map, std::move(key), std::move(value));
}

// Adds every pair; a key already present is a duplicate-key error (earlier pairs stay added).
template <class Map, class Other>
void AddRange(Map& baseDictionary, const Other& dictionaryToAdd) {
  for (const auto& [key, value] : dictionaryToAdd)
    core::detail::AddPair(baseDictionary, key, value);
}

// Adds the pairs whose keys are absent; present keys keep their values.
template <class Map, class Other>
void AddRangeNewOnly(Map& baseDictionary, const Other& dictionaryToAdd) {
  for (const auto& [key, value] : dictionaryToAdd)
    baseDictionary.try_emplace(key, value);
}

// Stores every pair: present keys take the new value.
template <class Map, class Other>
void AddRangeOverride(Map& baseDictionary, const Other& dictionaryToAdd) {
  for (const auto& [key, value] : dictionaryToAdd)
    baseDictionary.insert_or_assign(key, value);
}

using ListExtensions::ForEach;

}  // namespace DictionaryExtensions

}  // namespace zorrel::core
