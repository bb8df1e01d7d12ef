// The record collections of the blueprint tables: BlueprintByRow<Record> lists records in row
// order, BlueprintByRow<Key, Record> keys them by their key column (each key once, iterated in
// row order). Both are filled row by row: a record row starts a record, and the continuation
// rows after it go to that record's own collections.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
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
      if (!index_.try_emplace(key, entries_.size() - 1).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    detail::KeyText(key));
      }
      entries_.back().first = std::move(key);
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
    index_.clear();
    blueprintRecordReader.Reset();
  }

  std::size_t Count() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool ContainsKey(const TKey& key) const { return index_.contains(key); }
  // The record under `key`, or nullptr.
  const TRecord* TryGetValue(const TKey& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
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
    auto [at, added] = index_.try_emplace(key, entries_.size());
    if (added)
      entries_.emplace_back(key, TRecord());
    return {entries_.begin() + std::ptrdiff_t(at->second), added};
  }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<TKey, std::size_t> index_;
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
