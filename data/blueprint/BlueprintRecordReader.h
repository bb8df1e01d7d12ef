// Reads one record class from the rows of a blueprint table. A record's columns are its declared
// fields: a collection member receives the record's own row and the continuation rows after it
// (rows whose key cell is empty), a nested member is a whole record read from the same row, and
// every other member is one cell converted by its type's converter.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "data/blueprint/BlueprintAttributes.h"
#include "data/blueprint/BlueprintErrors.h"
#include "data/blueprint/BlueprintRow.h"
#include "data/blueprint/CsvHelper.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::data {

// The table class a record reader serves: it names the reader in error messages and may carry
// the key column for all its records.
struct BlueprintTableInfo {
  std::string qualifiedName;
  std::string shortName;
  std::string headerKey;  // empty when the table class names none

  static BlueprintTableInfo Of(std::type_index table);
};

template <class TRecord>
class BlueprintRecordReader;

namespace detail {

std::string RowFailureMessage(std::string_view table, std::string_view key, std::string_view member,
                              std::string_view text, std::string_view error);
// Why the key column `key` of the table was not found once (`index` as BlueprintRow::IndexOf).
std::string KeyColumnError(const BlueprintRow& row, std::string_view table, std::string_view key,
                           int index);
// Warns that the row, with an empty key cell, has no record above it to go on.
void LogRowWithoutRecord(const BlueprintRow& row, std::string_view table, std::string_view key);

template <class TRecord>
struct PlainMember {
  explicit PlainMember(std::string_view name) : name(name) {}
  virtual ~PlainMember() = default;
  // Looks the member's converter up again if converters were added or removed since; called
  // once per table read, so that reading a cell asks nothing of the converter cache.
  virtual void Refresh() const = 0;
  virtual void Read(TRecord& record, std::string_view text) const = 0;
  virtual std::string Write(const TRecord& record) const = 0;
  std::string_view name;
};

template <class TRecord, class Field>
struct PlainMemberOf final : PlainMember<TRecord> {
  using Type = typename Field::Type;
  explicit PlainMemberOf(std::string_view name) : PlainMember<TRecord>(name) {}
  void Refresh() const override { converter_ = &CsvHelper::KeptTypeConverter<Type>(); }
  void Read(TRecord& record, std::string_view text) const override {
    converter_->Read(text, record.*(Field::pointer));
  }
  std::string Write(const TRecord& record) const override {
    return CsvHelper::KeptTypeConverter<Type>().Write(record.*(Field::pointer));
  }

 private:
  // The kept converter of Type, as the last Refresh left it.
  mutable const CellConverter<Type>* converter_ = &CsvHelper::KeptTypeConverter<Type>();
};

// The collection member of the record read last, as its owner's reader keeps it: the rows
// after that record go to it, through a reader of its own record class. A reader holds its slots
// by their exact types, so a row reaches them by plain calls.
template <class TRecord, class Field>
struct CollectionSlotOf {
  using Collection = typename Field::Type;
  using Record = typename Collection::Record;

  // One reader serves the collection of every record in turn, as only the collection of the
  // record read last ever receives rows.
  CollectionSlotOf() : reader(typeid(Collection)) {}
  // Puts a new, empty collection into the record's member; the rows from now on go to it.
  void Bind(TRecord& record) {
    bound = &(record.*(Field::pointer));
    *bound = Collection();
    // Records of one table mostly hold as many items as the record before: room for that many
    // saves growing the list item by item.
    bound->Reserve(filled);
    filled = 0;
    reader.Reset();
  }
  // The collection may have moved with its record already: it is not looked at.
  void Unbind() {
    bound = nullptr;
    reader.Reset();
  }
  void Add(const BlueprintRow& row) {
    if (bound != nullptr) {
      bound->AddRow(row, reader);
      filled = bound->Count();
    }
  }
  static const IBlueprintCollection& Get(const TRecord& record) { return record.*(Field::pointer); }

  Collection* bound = nullptr;
  std::size_t filled = 0;  // the items of the collection bound last
  BlueprintRecordReader<Record> reader;
};

template <class T>
struct NestedTarget {
  using Record = T;
  static T* Emplace(T& member) {
    member = T();
    return &member;
  }
  static const T* Get(const T& member) { return &member; }
};
template <class T>
struct NestedTarget<std::optional<T>> {
  using Record = T;
  static T* Emplace(std::optional<T>& member) { return &member.emplace(); }
  static const T* Get(const std::optional<T>& member) { return member ? &*member : nullptr; }
};
template <class T>
struct NestedTarget<std::unique_ptr<T>> {
  using Record = T;
  static T* Emplace(std::unique_ptr<T>& member) {
    member = std::make_unique<T>();
    return member.get();
  }
  static const T* Get(const std::unique_ptr<T>& member) { return member.get(); }
};

// The reader of one nested member, owned by the reader of its owner.
template <class TRecord, class Field>
struct NestedReaderOf {
  using Target = NestedTarget<typename Field::Type>;
  using Nested = typename Target::Record;
  static_assert(reflect::Reflected<Nested>,
                "a nested blueprint member holds a record class declared with ZORREL_REFLECT");

  NestedReaderOf();
  // Forgets the collections of the nested record read last.
  void Reset() { reader.Reset(); }
  // Reads the row into the owner's member, or, on a continuation row (no owner), only routes
  // it to the collections of the nested record read last.
  void Read(const BlueprintRow& row, TRecord* owner) {
    auto& member = owner ? owner->*(Field::pointer) : scratch;
    reader.ReadRow(row, [&]() -> Nested& { return *Target::Emplace(member); });
  }
  std::size_t PlainCount() const;
  RawRows ToRawData(const TRecord& owner, bool containHeader) const;

  BlueprintRecordReader<Nested> reader;
  // A nested record read from a continuation row is kept here, not in any owner, so that the
  // rows after it still reach its collections.
  typename Field::Type scratch{};
};

template <class TRecord>
struct RecordLayout {
  BlueprintTableInfo table;
  std::string RequireKey;
  std::vector<std::unique_ptr<PlainMember<TRecord>>> fieldAndProperties;
  std::shared_ptr<ICustomTypeConverter<TRecord>> customTypeConverter;

  // The columns of the key and of the plain members in the table read last; a layout serves
  // every reader of its record class, so one table read resolves them once.
  mutable std::uint64_t resolvedRead = 0;
  mutable int keyColumn = BlueprintRow::kMissing;
  mutable std::vector<int> columns;

  void Resolve(const BlueprintRow& row) const {
    if (resolvedRead == row.ReadId())
      return;
    keyColumn = row.IndexOf(RequireKey);
    columns.clear();
    for (const auto& member : fieldAndProperties) {
      columns.push_back(row.IndexOf(member->name));
      member->Refresh();
    }
    resolvedRead = row.ReadId();
  }
};

// The kinds of member, decided once per record class: a collection takes the rows of its
// record and the continuation rows after it; a nested member is a record read from the same
// row; anything else is one cell.
template <class T>
constexpr bool IsBlueprintCollection() {
  return std::is_base_of_v<IBlueprintCollection, T>;
}
template <class Field>
constexpr bool IsBlueprintNested() {
  return Field::template Has<NestedBlueprintAttribute>();
}
// A member read from a cell of its own: neither a collection nor a nested record.
template <class Field>
constexpr bool IsBlueprintPlain() {
  return !IsBlueprintCollection<typename Field::Type>() && !IsBlueprintNested<Field>();
}

// The declared fields of T as a tuple type, in ForEachField order: its own, then its bases'.
template <class T>
struct FieldList {
  using Decl = reflect::detail::DeclType<T>;
  using type =
      decltype(std::tuple_cat(std::declval<decltype(std::declval<Decl>().fields)>(),
                              std::declval<typename FieldList<typename Decl::BaseType>::type>()));
};
template <>
struct FieldList<void> {
  using type = std::tuple<>;
};

// The slots of a record's collection members and the readers of its nested members, by their
// exact types and in declared order.
template <class TRecord, class Fields>
struct MemberReaders;
template <class TRecord, class... F>
struct MemberReaders<TRecord, std::tuple<F...>> {
  using Collections = decltype(std::tuple_cat(
      std::declval<std::conditional_t<IsBlueprintCollection<typename F::Type>(),
                                      std::tuple<std::unique_ptr<CollectionSlotOf<TRecord, F>>>,
                                      std::tuple<>>>()...));
  using Nested = decltype(std::tuple_cat(
      std::declval<std::conditional_t<
          !IsBlueprintCollection<typename F::Type>() && IsBlueprintNested<F>(),
          std::tuple<std::unique_ptr<NestedReaderOf<TRecord, F>>>, std::tuple<>>>()...));
};
template <class TRecord>
using MemberReadersOf = MemberReaders<TRecord, typename FieldList<TRecord>::type>;

// Calls fn(std::type_identity<Field>{}) for each declared field of T, in ForEachField order,
// from the field types alone: reading a row looks at no declaration.
template <class Fields>
struct FieldTypes;
template <class... F>
struct FieldTypes<std::tuple<F...>> {
  template <class Fn>
  [[gnu::always_inline]] static void Each(Fn& fn) {
    (fn(std::type_identity<F>{}), ...);
  }
};
template <class T, class Fn>
[[gnu::always_inline]] inline void ForEachFieldType(Fn&& fn) {
  FieldTypes<typename FieldList<T>::type>::Each(fn);
}

// Calls fn(member) for each element of a tuple of members.
template <class Tuple, class Fn>
[[gnu::always_inline]] inline void ForEachMember(Tuple& members, Fn&& fn) {
  std::apply([&](auto&... member) { (fn(*member), ...); }, members);
}

template <class TRecord>
std::unique_ptr<const RecordLayout<TRecord>> MakeLayout(std::type_index tableType) {
  static_assert(reflect::Reflected<TRecord>,
                "a blueprint record class is declared with ZORREL_REFLECT");
  auto layout = std::make_unique<RecordLayout<TRecord>>();
  layout->table = BlueprintTableInfo::Of(tableType);
  const reflect::TypeInfo& recordType = reflect::TypeOf<TRecord>();
  if (const auto* key = recordType.GetAttribute<CsvHeaderKeyAttribute>()) {
    layout->RequireKey = key->HeaderKey;
  } else {
    layout->RequireKey = layout->table.headerKey;
  }
  reflect::ForEachField<TRecord>([&](const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (IsBlueprintPlain<Field>()) {
      if (layout->RequireKey.empty())
        layout->RequireKey = field.name;
      layout->fieldAndProperties.push_back(
          std::make_unique<PlainMemberOf<TRecord, Field>>(field.name));
    }
  });
  if (const auto* custom = recordType.GetAttribute<CustomTypeConverterAttribute<TRecord>>()) {
    layout->customTypeConverter = custom->TypeConverter;
  }
  return layout;
}

// One layout per record class and table class, kept for the whole run. Every record with a
// collection asks for one, so the last answer is remembered.
template <class TRecord>
const RecordLayout<TRecord>& LayoutFor(std::type_index tableType) {
  static std::unordered_map<std::type_index, std::unique_ptr<const RecordLayout<TRecord>>> layouts;
  static std::type_index lastType = typeid(void);
  static const RecordLayout<TRecord>* last = nullptr;
  if (last != nullptr && lastType == tableType)
    return *last;
  auto& layout = layouts[tableType];
  if (layout == nullptr)
    layout = MakeLayout<TRecord>(tableType);
  lastType = tableType;
  last = layout.get();
  return *layout;
}

}  // namespace detail

template <class TRecord>
class BlueprintRecordReader {
 public:
  // `blueprintType` is the table class: it may name the key column and names the reader in
  // error messages.
  explicit BlueprintRecordReader(std::type_index blueprintType)
      : layout_(&detail::LayoutFor<TRecord>(blueprintType)) {
    std::apply([](auto&... slot) { ((slot = MakeMember<decltype(slot)>()), ...); },
               listBlueprintCollections);
    std::apply([](auto&... nested) { ((nested = MakeMember<decltype(nested)>()), ...); }, nested_);
  }

  const std::string& RequireKey() const { return layout_->RequireKey; }
  // The key's column in the table being read; valid once a record row has been read.
  int KeyColumn() const { return layout_->keyColumn; }
  const BlueprintTableInfo& Table() const { return layout_->table; }
  std::size_t PlainCount() const { return layout_->fieldAndProperties.size(); }

  // Reads one row. A record row (its key cell is not empty) is read into the record that
  // `emplace()` returns, which must stay where it is until the next record row; the call then
  // returns that record. A continuation row feeds the collections of the record read last, and
  // the call returns nullptr.
  template <class Emplace>
  TRecord* ReadRow(const BlueprintRow& row, Emplace&& emplace) {
    const auto& layout = *layout_;
    layout.Resolve(row);
    if (layout.customTypeConverter) {
      std::optional<TRecord> record = layout.customTypeConverter->ConvertFromCsv(row);
      if (!record)
        return nullptr;
      TRecord& target = emplace();
      target = std::move(*record);
      return &target;
    }
    std::string_view key;
    if (layout.keyColumn >= 0) {
      key = row.Cell(std::size_t(layout.keyColumn));
    } else if (!layout.RequireKey.empty()) {
      throw FieldDontExistInBlueprint(detail::KeyColumnError(row, layout.table.qualifiedName,
                                                             layout.RequireKey, layout.keyColumn));
    } else {
      CsvHelper::LogLookupError(layout.RequireKey, layout.keyColumn);
    }
    if (key.empty()) {
      if (!recordOpen_ && reportsRowsWithoutRecord)
        detail::LogRowWithoutRecord(row, layout.table.qualifiedName, layout.RequireKey);
      detail::ForEachMember(nested_, [&](auto& nested) { nested.Read(row, nullptr); });
      detail::ForEachMember(listBlueprintCollections, [&](auto& slot) { slot.Add(row); });
      return nullptr;
    }

    TRecord& record = emplace();
    recordOpen_ = true;
    // The collections of the record before may have moved with it: forget them first.
    detail::ForEachMember(listBlueprintCollections, [](auto& slot) { slot.Unbind(); });
    ReadPlains(row, key, layout.columns.data(), record);
    detail::ForEachMember(listBlueprintCollections, [&](auto& slot) { slot.Bind(record); });
    detail::ForEachMember(nested_, [&](auto& nested) {
      nested.Reset();
      nested.Read(row, &record);
    });
    detail::ForEachMember(listBlueprintCollections, [&](auto& slot) { slot.Add(row); });
    return &record;
  }

  // Set on the reader of a whole table: a row that continues no record is logged there (in a
  // collection it is only a record with no items).
  bool reportsRowsWithoutRecord = false;

  // Forgets the record read last, so that continuation rows find nothing to feed.
  void Reset() {
    recordOpen_ = false;
    detail::ForEachMember(listBlueprintCollections, [](auto& slot) { slot.Unbind(); });
    detail::ForEachMember(nested_, [](auto& nested) { nested.Reset(); });
  }

  // The record as rows of cell texts: its own cells, its nested records' cells beside them, and
  // its collections' rows below, shifted past the record's own columns.
  RawRows ToRawData(const TRecord& record, bool containHeader) const {
    const auto& layout = *layout_;
    RawRows rows;
    std::size_t width = layout.fieldAndProperties.size();
    if (containHeader) {
      auto& header = rows.emplace_back();
      for (const auto& member : layout.fieldAndProperties)
        header.emplace_back(member->name);
    }
    auto& cells = rows.emplace_back();
    for (const auto& member : layout.fieldAndProperties)
      cells.push_back(member->Write(record));
    detail::ForEachMember(nested_, [&](const auto& nested) {
      width += nested.PlainCount();
      RawRows nestedRows = nested.ToRawData(record, containHeader);
      for (std::size_t i = 0; i < nestedRows.size() && i < rows.size(); ++i) {
        rows[i].insert(rows[i].end(), nestedRows[i].begin(), nestedRows[i].end());
      }
    });
    detail::ForEachMember(listBlueprintCollections, [&](const auto& slot) {
      RawRows collectionRows = slot.Get(record).ToRawData(containHeader);
      for (std::size_t i = 0; i < collectionRows.size(); ++i) {
        if (i >= rows.size())
          rows.emplace_back(width);
        rows[i].insert(rows[i].end(), collectionRows[i].begin(), collectionRows[i].end());
      }
    });
    return rows;
  }

 private:
  // Reads the plain members in declared order, each from its column in `columns`, with the
  // converters that the layout's Resolve refreshed for this table read. The members' reads are
  // laid out one after the other at compile time, inlined into one function with one handler
  // for the whole row: a row's cells cost no call through a table and no landing pad apiece.
  void ReadPlains(const BlueprintRow& row, std::string_view key, const int* columns,
                  TRecord& record) const {
    // The plain members begun, the one being read included, for the message of its failure.
    std::size_t begun = 0;
    std::string_view text;
    int column = 0;
    const auto name = [&] { return layout_->fieldAndProperties[begun - 1]->name; };
    try {
      detail::ForEachFieldType<TRecord>([&]<class Field>(
          std::type_identity<Field>) __attribute__((always_inline)) {
        if constexpr (detail::IsBlueprintPlain<Field>()) {
          column = columns[begun++];
          if (column < 0) [[unlikely]]
            throw MissingColumn{};
          text = row.Cell(std::size_t(column));
          CsvHelper::LastKeptTypeConverter<typename Field::Type>().Read(text,
                                                                        record.*(Field::pointer));
        }
      });
    } catch (const MissingColumn&) {
      FailColumn(row, key, name(), column);
    } catch (const CellIndexError& error) {
      throw FieldDontExistInBlueprint(
          detail::RowFailureMessage(layout_->table.qualifiedName, key, name(), text, error.what()));
    } catch (const std::exception& error) {
      throw BlueprintCellError(
          detail::RowFailureMessage(layout_->table.qualifiedName, key, name(), text, error.what()));
    }
  }

  // Thrown by ReadPlains to its own handler when a member's column is missing: not a failure
  // of the cell, which the handler would wrap.
  struct MissingColumn {};

  // A plain member whose column is missing or named twice fails the row.
  [[noreturn]] void FailColumn(const BlueprintRow& row, std::string_view key, std::string_view name,
                               int column) const {
    std::string_view text = CsvHelper::GetField(row, name);
    std::string message = detail::RowFailureMessage(layout_->table.qualifiedName, key, name, text,
                                                    BlueprintRow::LookupError(name, column));
    // Callers tell a missing column apart; a name the header holds twice is a plain failure.
    if (column == BlueprintRow::kAmbiguous)
      throw BlueprintCellError(message);
    throw FieldDontExistInBlueprint(message);
  }

  template <class Pointer>
  static std::remove_cvref_t<Pointer> MakeMember() {
    return std::make_unique<typename std::remove_cvref_t<Pointer>::element_type>();
  }

  const detail::RecordLayout<TRecord>* layout_;
  bool recordOpen_ = false;
  // The collections of the record read last: they receive the continuation rows. Held through
  // pointers, as a slot holds a reader of its own record class, which may be this one.
  typename detail::MemberReadersOf<TRecord>::Collections listBlueprintCollections;
  typename detail::MemberReadersOf<TRecord>::Nested nested_;
};

namespace detail {

template <class TRecord, class Field>
NestedReaderOf<TRecord, Field>::NestedReaderOf() : reader(typeid(Nested)) {}

template <class TRecord, class Field>
std::size_t NestedReaderOf<TRecord, Field>::PlainCount() const {
  return reader.PlainCount();
}

template <class TRecord, class Field>
RawRows NestedReaderOf<TRecord, Field>::ToRawData(const TRecord& owner, bool containHeader) const {
  if (const Nested* nested = Target::Get(owner.*(Field::pointer))) {
    return reader.ToRawData(*nested, containHeader);
  }
  // No nested record: its cells are empty, under its header when one is asked for.
  RawRows rows;
  if (containHeader)
    rows.push_back(reader.ToRawData(Nested(), true).front());
  rows.emplace_back(reader.PlainCount());
  return rows;
}

}  // namespace detail
}  // namespace zorrel::data
