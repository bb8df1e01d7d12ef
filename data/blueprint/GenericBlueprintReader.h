// The blueprint tables of the game. A row table (levels, items, customers, ...) derives from
// GenericBlueprintReaderByRow<Key, Record> and is read into records by key; a parameter sheet
// derives from GenericBlueprintReaderByCol<Sheet> and is read into its own fields, one name and
// value per row.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "data/blueprint/BlueprintByRow.h"

namespace zorrel::data {

// A table that the blueprint reader manager can fill from its CSV text.
class IGenericBlueprintReader {
 public:
  virtual ~IGenericBlueprintReader() = default;
  // Replaces the table's content with the text's. A failure is passed on; the rows read before
  // it stay in the table.
  virtual void DeserializeFromCsv(std::string_view rawCsv) = 0;
};
// A table class declares reflect::Interfaces<IGenericBlueprintReader> so that the blueprint
// services find, bind and fill it.
ZORREL_REFLECT_CLASS(IGenericBlueprintReader, (reflect::Abstract))

namespace detail {
// Fails the read of `table` with what the tokenizer found wrong in its text (a broken quote, a
// cell that is not UTF-8), naming the table before the line and the cell.
[[noreturn]] void FailTableText(std::type_index table, const serial::CsvError& error);
// Calls onRow for every data row of the text of `table`, after its header row.
void ForEachCsvRow(std::type_index table, std::string_view rawCsv,
                   const std::function<void(const BlueprintRow&)>& onRow);
// The same, with the call of onRow inlined into the loop over the rows.
template <class OnRow>
void ForEachRow(std::type_index table, std::string_view rawCsv, OnRow&& onRow) {
  try {
    serial::CsvReader reader(rawCsv);
    BlueprintRow row(reader);
    while (reader.Next())
      onRow(static_cast<const BlueprintRow&>(row));
  } catch (const serial::CsvError& error) {
    FailTableText(table, error);
  }
}
}  // namespace detail

template <class TKey, class TRecord>
class GenericBlueprintReaderByRow : public BlueprintByRow<TKey, TRecord>,
                                    public IGenericBlueprintReader {
 public:
  void DeserializeFromCsv(std::string_view rawCsv) override {
    this->CleanUp();
    detail::ForEachRow(typeid(*this), rawCsv, [this](const BlueprintRow& row) { this->Add(row); });
  }

  virtual RawRows SerializeToRawData() const { return this->ToRawData(true); }

  // The record of `id`; an id that no row has fails with InvalidDataError.
  const TRecord& GetDataById(const TKey& id) const {
    if (const TRecord* record = this->TryGetValue(id))
      return *record;
    throw InvalidDataError(fmt::format("Blueprint {0} doesn't contain Id {1}",
                                       BlueprintTableInfo::Of(typeid(*this)).shortName,
                                       detail::KeyText(id)));
  }
};

// A parameter sheet: the sheet class's own fields are its parameters. Each row names a field in
// its first cell and gives the value in its second; rows naming no field are ignored, and a
// later row overwrites an earlier one.
template <class TSheet>
class GenericBlueprintReaderByCol : public IGenericBlueprintReader {
 public:
  void DeserializeFromCsv(std::string_view rawCsv) override {
    static_assert(std::is_base_of_v<GenericBlueprintReaderByCol, TSheet>,
                  "a parameter sheet derives from GenericBlueprintReaderByCol<itself>");
    TSheet& sheet = static_cast<TSheet&>(*this);
    const auto& members = Members();
    for (const auto& [name, member] : members)
      member->Refresh();
    detail::ForEachRow(typeid(TSheet), rawCsv, [&](const BlueprintRow& row) {
      std::string_view name = row.Cell(0);
      auto found = members.find(name);
      if (found == members.end())
        return;
      std::string_view text = row.Cell(1);
      try {
        found->second->Read(sheet, text);
      } catch (const std::exception& error) {
        throw BlueprintCellError(detail::RowFailureMessage(
            BlueprintTableInfo::Of(typeid(TSheet)).qualifiedName, name, name, text, error.what()));
      }
    });
  }

 private:
  using Member = detail::PlainMember<TSheet>;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  using MemberMap =
      std::unordered_map<std::string_view, std::unique_ptr<Member>, Hash, std::equal_to<>>;

  // The sheet's fields by name, made once.
  static const MemberMap& Members() {
    static const MemberMap members = [] {
      MemberMap map;
      reflect::ForEachField<TSheet>([&](const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        auto member = std::make_unique<detail::PlainMemberOf<TSheet, Field>>(field.name);
        if (!map.try_emplace(field.name, std::move(member)).second) {
          throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                      std::string(field.name));
        }
      });
      return map;
    }();
    return members;
  }
};

}  // namespace zorrel::data
