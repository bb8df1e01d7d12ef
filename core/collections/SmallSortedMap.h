// A map of a few entries kept sorted by key in one flat array: the stat values of an upgrade
// step are one. Up to `Inline` entries live inside the map itself, so a table row's map costs no
// allocation; a map that grows past them moves its entries to the heap. Iterated in key order,
// like std::map, and described to the type registry as an ordered map, so it is saved and read
// exactly as a std::map of the same keys and values would be.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/reflect/ValueType.h"

namespace zorrel::core {

template <class TKey, class TValue, std::size_t Inline = 4>
class SmallSortedMap {
 public:
  using key_type = TKey;
  using mapped_type = TValue;
  // Keys are not const, so that entries can move when one is inserted before them; changing a
  // key through an iterator breaks the order.
  using value_type = std::pair<TKey, TValue>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  SmallSortedMap() = default;
  SmallSortedMap(const SmallSortedMap&) = default;
  SmallSortedMap& operator=(const SmallSortedMap&) = default;
  // A map moved from is empty (its count would otherwise outrun the inline entries).
  SmallSortedMap(SmallSortedMap&& other) noexcept
      : inline_(std::move(other.inline_)),
        heap_(std::move(other.heap_)),
        size_(std::exchange(other.size_, 0)) {
    other.heap_.clear();
  }
  SmallSortedMap& operator=(SmallSortedMap&& other) noexcept {
    if (this != &other) {
      inline_ = std::move(other.inline_);
      heap_ = std::move(other.heap_);
      other.heap_.clear();
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() {
    size_ = 0;
    heap_.clear();
  }

  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }

  const_iterator find(const TKey& key) const {
    const_iterator at = LowerBound(key);
    return at != end() && !(key < at->first) ? at : end();
  }
  iterator find(const TKey& key) { return const_cast<iterator>(std::as_const(*this).find(key)); }
  bool contains(const TKey& key) const { return find(key) != end(); }

  // Adds `key` with the value made of `args` unless the key is present; either way the
  // iterator is the key's entry.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const TKey& key, Args&&... args) {
    // Rows mostly list their keys in order: the end is the place to try first.
    std::size_t at = size_;
    if (size_ != 0 && !(data()[size_ - 1].first < key)) {
      at = std::size_t(LowerBound(key) - data());
      if (!(key < data()[at].first))
        return {data() + at, false};
    }
    return {Insert(at, value_type(key, TValue(std::forward<Args>(args)...))), true};
  }
  // As std::map's: the entry is added unless its key is present, which leaves the size as it
  // was. The hint is not needed.
  template <class K, class V>
  iterator emplace_hint(const_iterator, K&& key, V&& value) {
    return try_emplace(std::forward<K>(key), std::forward<V>(value)).first;
  }

  friend bool operator==(const SmallSortedMap& a, const SmallSortedMap& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  value_type* data() { return heap_.empty() ? inline_.data() : heap_.data(); }
  const value_type* data() const { return heap_.empty() ? inline_.data() : heap_.data(); }

  const_iterator LowerBound(const TKey& key) const {
    return std::lower_bound(begin(), end(), key,
                            [](const value_type& entry, const TKey& k) { return entry.first < k; });
  }

  iterator Insert(std::size_t at, value_type&& entry) {
    if (heap_.empty() && size_ < Inline) {
      std::move_backward(inline_.begin() + std::ptrdiff_t(at),
                         inline_.begin() + std::ptrdiff_t(size_),
                         inline_.begin() + std::ptrdiff_t(size_ + 1));
      inline_[at] = std::move(entry);
      ++size_;
      return inline_.data() + at;
    }
    if (heap_.empty()) {
      heap_.reserve(Inline * 2);
      heap_.assign(std::make_move_iterator(inline_.begin()),
                   std::make_move_iterator(inline_.begin() + std::ptrdiff_t(size_)));
    }
    heap_.insert(heap_.begin() + std::ptrdiff_t(at), std::move(entry));
    ++size_;
    return heap_.data() + at;
  }

  std::array<value_type, Inline> inline_{};
  std::vector<value_type> heap_;  // every entry, once there are more than Inline
  std::uint32_t size_ = 0;
};

}  // namespace zorrel::core

template <class TKey, class TValue, std::size_t Inline>
struct zorrel::reflect::ValueTraits<zorrel::core::SmallSortedMap<TKey, TValue, Inline>>
    : zorrel::reflect::MapValue<zorrel::core::SmallSortedMap<TKey, TValue, Inline>, true> {};
