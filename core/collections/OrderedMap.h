// A map of a few entries walked in the order their keys were first added: what a customer wants,
// item type by item type, is one, so that the first item on its list is the one served and
// searched for first. Entries live in one flat array and lookups scan it, which beats a tree at
// the handful of entries such maps hold. Described to the type registry as a map written in its
// own order, so it is saved as a JSON object whose members keep that order, and read back so.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/reflect/ValueType.h"

namespace zorrel::core {

// What a lookup may be given: anything that compares with the map's keys (a string literal for
// a string key), so looking one up makes no key of the map's type.
template <class K, class TKey>
concept LookupKey = std::equality_comparable_with<const K&, const TKey&>;

template <class TKey, class TValue>
class OrderedMap {
 public:
  using key_type = TKey;
  using mapped_type = TValue;
  // Keys are not const, so that erasing can close the gap; changing a key through an iterator
  // may give the map one key twice.
  using value_type = std::pair<TKey, TValue>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using size_type = std::size_t;

  OrderedMap() = default;
  // As std::map's: a key given again keeps its first value.
  OrderedMap(std::initializer_list<value_type> entries) {
    entries_.reserve(entries.size());
    for (const value_type& entry : entries)
      try_emplace(entry.first, entry.second);
  }

  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Keeps the room, so a map refilled with as many entries allocates nothing.
  void clear() { entries_.clear(); }
  void reserve(size_type count) { entries_.reserve(count); }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  template <LookupKey<TKey> K>
  const_iterator find(const K& key) const {
    return std::find_if(begin(), end(),
                        [&key](const value_type& entry) { return entry.first == key; });
  }
  template <LookupKey<TKey> K>
  iterator find(const K& key) {
    return begin() + (std::as_const(*this).find(key) - entries_.cbegin());
  }
  template <LookupKey<TKey> K>
  bool contains(const K& key) const {
    return find(key) != end();
  }

  template <LookupKey<TKey> K>
  const TValue& at(const K& key) const {
    const_iterator found = find(key);
    if (found == end())
      throw std::out_of_range("OrderedMap::at: no such key");
    return found->second;
  }
  template <LookupKey<TKey> K>
  TValue& at(const K& key) {
    return const_cast<TValue&>(std::as_const(*this).at(key));
  }

  // Adds `key` last, with the value made of `args`, unless the key is present; either way the
  // iterator is the key's entry.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const TKey& key, Args&&... args) {
    if (iterator found = find(key); found != end())
      return {found, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {std::prev(end()), true};
  }
  // The key's value; a missing key is added last with a value-initialised value.
  TValue& operator[](const TKey& key) { return try_emplace(key).first->second; }

  // The entries after the erased ones keep their order; the iterator is the entry that followed.
  iterator erase(const_iterator at) { return entries_.erase(at); }
  iterator erase(const_iterator first, const_iterator last) { return entries_.erase(first, last); }
  template <LookupKey<TKey> K>
  size_type erase(const K& key) {
    const_iterator found = find(key);
    if (found == end())
      return 0;
    entries_.erase(found);
    return 1;
  }

  // Removes every entry the predicate holds for, keeping the others' order; answers how many.
  template <class Predicate>
  friend size_type erase_if(OrderedMap& map, Predicate predicate) {
    return std::erase_if(map.entries_, predicate);
  }

  // Equal when walking both gives the same entries in the same order: the order is part of
  // what such a map says.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) = default;

 private:
  std::vector<value_type> entries_;
};

}  // namespace zorrel::core

template <class TKey, class TValue>
struct zorrel::reflect::ValueTraits<zorrel::core::OrderedMap<TKey, TValue>>
    : zorrel::reflect::MapValue<zorrel::core::OrderedMap<TKey, TValue>, true> {};
