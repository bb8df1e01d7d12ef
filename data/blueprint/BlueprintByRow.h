// The record collections of the blueprint tables: BlueprintByRow<Record> lists records in row
// order, BlueprintByRow<Key, Record> keys them by their key column (each key once, iterated in
// row order). Both are filled row by row: a record row starts a record, and the continuation
// rows after it go to that record's own collections.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/blueprint/BlueprintRecordReader.h"

namespace zorrel::data {

namespace detail {
// A key as a designer would write it in the sheet.
template <class TKey>
std::string KeyText(const TKey& key) {
  if constexpr (std::is_same_v<TKey, std::string>) {
    return key;
  } else {
    return CsvHelper::GetTypeConverter<TKey>()->ConvertToString(key, CellType::Of<TKey>());
  }
}

// The positions of a keyed collection's entries by key: an open-addressed table of entry
// positions, probed in order from the key's hash. The keys stay in the entries alone, so the
// index holds no copy of them and costs no allocation per entry. The few entries of a nested
// collection (a zone's dispensers) are searched in order instead, and cost no table at all.
class KeyIndex {
 public:
  static constexpr std::size_t kNone = std::size_t(-1);

  // The position of the entry whose key is `key` among the indexed `entries`, or kNone.
  template <class TKey, class Entries>
  std::size_t Find(const TKey& key, const Entries& entries) const {
    if (slots_.empty()) {
      for (std::size_t i = 0; i < indexed_; ++i) {
        if (entries[i].first == key)
          return i;
      }
      return kNone;
    }
    for (std::size_t at = Home(key);; at = (at + 1) & Mask()) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0)
        return kNone;
      if (entries[slot - 1].first == key)
        return slot - 1;
    }
  }
  // Indexes entries[position], whose key no indexed entry has; the entries before it are all
  // indexed.
  template <class Entries>
  void Add(std::size_t position, const Entries& entries) {
    indexed_ = position + 1;
    if (indexed_ <= kSearchedInOrder)
      return;
    if (indexed_ * 2 > slots_.size())
      Rebuild(std::max<std::size_t>(32, std::bit_ceil(indexed_ * 2)), position, entries);
    Place(position, entries);
  }
  void Clear() {
    slots_.clear();
    indexed_ = 0;
  }

 private:
  // Up to this many entries, a search in order costs less than hashing the key.
  static constexpr std::size_t kSearchedInOrder = 8;

  std::size_t Mask() const { return slots_.size() - 1; }
  template <class TKey>
  std::size_t Home(const TKey& key) const {
    // Fibonacci hashing spreads the small consecutive integers of id columns.
    return std::size_t((std::uint64_t(std::hash<TKey>{}(key)) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  template <class Entries>
  void Place(std::size_t position, const Entries& entries) {
    std::size_t at = Home(entries[position].first);
    while (slots_[at] != 0)
      at = (at + 1) & Mask();
    slots_[at] = std::uint32_t(position + 1);
  }
  template <class Entries>
  void Rebuild(std::size_t size, std::size_t indexed, const Entries& entries) {
    slots_.assign(size, 0);
    shift_ = 64 - unsigned(std::countr_zero(size));
    for (std::size_t i = 0; i < indexed; ++i)
      Place(i, entries);
  }

  std::vector<std::uint32_t> slots_;  // an entry's position plus one; 0 is a free slot
  std::size_t indexed_ = 0;           // the entries indexed so far
  unsigned shift_ = 64;
};

// The reader of a collection filled on its own (a whole table): made on first use, and never
// copied with the collection.
template <class TRecord>
class OwnReader {
 public:
  OwnReader() = default;
  OwnReader(const OwnReader&) {}
  OwnReader& operator=(const OwnReader&) {
    reader_.reset();
    return *this;
  }
  OwnReader(OwnReader&&) noexcept = default;
  OwnReader& operator=(OwnReader&&) noexcept = default;

  BlueprintRecordReader<TRecord>& Get(const IBlueprintCollection& owner) {
    if (reader_ == nullptr) {
      reader_ = std::make_unique<BlueprintRecordReader<TRecord>>(typeid(owner));
      reader_->reportsRowsWithoutRecord = true;
    }
    return *reader_;
  }
  const BlueprintRecordReader<TRecord>& Get(const IBlueprintCollection& owner) const {
    return const_cast<OwnReader*>(this)->Get(owner);
  }
  void Reset() {
    if (reader_)
      reader_->Reset();
  }

 private:
  std::unique_ptr<BlueprintRecordReader<TRecord>> reader_;
};
}  // namespace detail

template <class... T>
class BlueprintByRow;

template <class TRecord>
class BlueprintByRow<TRecord> : public IBlueprintCollection {
 public:
  using Record = TRecord;
  using const_iterator = typename std::vector<TRecord>::const_iterator;
  using iterator = typename std::vector<TRecord>::iterator;

  void Add(const BlueprintRow& row) override { AddRow(row, blueprintRecordReader.Get(*this)); }

  // Reads the row with `reader`, the reader of this collection's records.
  void AddRow(const BlueprintRow& row, BlueprintRecordReader<TRecord>& reader) {
    bool pending = false;
    try {
      reader.ReadRow(row, [&]() -> TRecord& {
        pending = true;
        return records_.emplace_back();
      });
    } catch (...) {
      if (pending)
        records_.pop_back();
      reader.Reset();
      throw;
    }
  }

  RawRows ToRawData(bool containHeader) const override {
    RawRows rows;
    const auto& reader = blueprintRecordReader.Get(*this);
    for (const TRecord& record : records_) {
      RawRows recordRows = reader.ToRawData(record, containHeader && rows.empty());
      rows.insert(rows.end(), std::make_move_iterator(recordRows.begin()),
                  std::make_move_iterator(recordRows.end()));
    }
    return rows;
  }

  void CleanUp() override {
    records_.clear();
    blueprintRecordReader.Reset();
  }

  std::size_t Count() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  // The container shape that saved records and field copy walk.
  using value_type = TRecord;
  std::size_t size() const { return records_.size(); }
  void clear() { CleanUp(); }
  TRecord& emplace_back() { return records_.emplace_back(); }
  // Room for `count` records, so that reading them moves none.
  void Reserve(std::size_t count) { records_.reserve(count); }

  const TRecord& operator[](std::size_t index) const { return records_.at(index); }
  TRecord& operator[](std::size_t index) { return records_.at(index); }
  const_iterator begin() const { return records_.begin(); }
  const_iterator end() const { return records_.end(); }
  iterator begin() { return records_.begin(); }
  iterator end() { return records_.end(); }

 private:
  std::vector<TRecord> records_;
  detail::OwnReader<TRecord> blueprintRecordReader;
};

template <class TKey, class TRecord>
class BlueprintByRow<TKey, TRecord> : public IBlueprintCollection {
 public:
  using Key = TKey;
  using Record = TRecord;
  using value_type = std::pair<TKey, TRecord>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  // A record row is added under its key cell converted to the key type; a key already present
  // fails the add.
  void Add(const BlueprintRow& row) override { AddRow(row, blueprintRecordReader.Get(*this)); }

  // Reads the row with `reader`, the reader of this collection's records.
  void AddRow(const BlueprintRow& row, BlueprintRecordReader<TRecord>& reader) {
    bool pending = false;
    try {
      TRecord* record = reader.ReadRow(row, [&]() -> TRecord& {
        pending = true;
        return entries_.emplace_back().second;
      });
      if (record == nullptr)
        return;
      TKey key = CsvHelper::GetField<TKey>(row, std::size_t(reader.KeyColumn()));
      if (index_.Find(key, entries_) != detail::KeyIndex::kNone) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    detail::KeyText(key));
      }
      entries_.back().first = std::move(key);
      index_.Add(entries_.size() - 1, entries_);
    } catch (...) {
      if (pending)
        entries_.pop_back();
      reader.Reset();
      throw;
    }
  }

  RawRows ToRawData(bool containHeader) const override {
    RawRows rows;
    const auto& reader = blueprintRecordReader.Get(*this);
    for (const auto& [key, record] : entries_) {
      RawRows recordRows = reader.ToRawData(record, containHeader && rows.empty());
      rows.insert(rows.end(), std::make_move_iterator(recordRows.begin()),
                  std::make_move_iterator(recordRows.end()));
    }
    return rows;
  }

  void CleanUp() override {
    entries_.clear();
    index_.Clear();
    blueprintRecordReader.Reset();
  }

  std::size_t Count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool ContainsKey(const TKey& key) const {
    return index_.Find(key, entries_) != detail::KeyIndex::kNone;
  }
  // The record under `key`, or nullptr.
  const TRecord* TryGetValue(const TKey& key) const {
    const std::size_t found = index_.Find(key, entries_);
    return found == detail::KeyIndex::kNone ? nullptr : &entries_[found].second;
  }
  TRecord* TryGetValue(const TKey& key) {
    return const_cast<TRecord*>(std::as_const(*this).TryGetValue(key));
  }
  // Entries in row order, as (key, record) pairs.
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // The container shape that saved records and field copy walk: a default record appended
  // under `key`, unless the key is present.
  using key_type = TKey;
  using mapped_type = TRecord;
  std::size_t size() const { return entries_.size(); }
  void clear() { CleanUp(); }
  std::pair<iterator, bool> try_emplace(const TKey& key) {
    const std::size_t found = index_.Find(key, entries_);
    if (found != detail::KeyIndex::kNone)
      return {entries_.begin() + std::ptrdiff_t(found), false};
    entries_.emplace_back(key, TRecord());
    try {
      index_.Add(entries_.size() - 1, entries_);
    } catch (...) {
      entries_.pop_back();
      throw;
    }
    return {entries_.end() - 1, true};
  }
  // Room for `count` records, so that reading them moves none.
  void Reserve(std::size_t count) { entries_.reserve(count); }

 private:
  std::vector<value_type> entries_;
  detail::KeyIndex index_;
  detail::OwnReader<TRecord> blueprintRecordReader;
};

}  // namespace zorrel::data

// Record collections are described to the type registry as a list and as a map kept in row
// order, so record classes that hold them can be declared.
template <class TRecord>
struct zorrel::reflect::ValueTraits<zorrel::data::BlueprintByRow<TRecord>>
    : zorrel::reflect::detail::SequenceTraits<zorrel::data::BlueprintByRow<TRecord>> {};
template <class TKey, class TRecord>
struct zorrel::reflect::ValueTraits<zorrel::data::BlueprintByRow<TKey, TRecord>>
    : zorrel::reflect::detail::MapTraits<zorrel::data::BlueprintByRow<TKey, TRecord>, true> {};
