// The state that every blueprint table read shares: the process's one converter cache, and the
// cell lookups of the record readers.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include "data/blueprint/BlueprintErrors.h"
#include "data/blueprint/BlueprintRow.h"
#include "data/blueprint/TypeConverterCache.h"
#include "platform/reflect/TypeInfo.h"

namespace zorrel::data {

class CsvHelper {
  // The converter of T as KeptTypeConverter keeps it. Initialised before the program runs, so
  // reaching it costs no check of a function's statics.
  template <class T>
  struct KeptConverter {
    static inline CellConverter<T> converter;
    static inline std::uint64_t generation = 0;
    static inline bool looked = false;
  };

 public:
  // The converter cache of the process, made on first use and kept for the whole run.
  static TypeConverterCache& ConverterCache() {
    static TypeConverterCache cache;
    return cache;
  }

  static void RegisterTypeConverter(std::type_index type,
                                    std::shared_ptr<ITypeConverter> converter) {
    ConverterCache().AddConverter(type, std::move(converter));
  }
  template <class T>
  static std::shared_ptr<TypeConverter<T>> GetTypeConverter() {
    return ConverterCache().GetConverter<T>();
  }
  // The converter of T as the cache gives it, kept between cells and looked up again once
  // converters were added or removed since.
  template <class T>
  static const CellConverter<T>& KeptTypeConverter() {
    using Kept = KeptConverter<T>;
    TypeConverterCache& cache = ConverterCache();
    if (!Kept::looked || Kept::generation != cache.Generation()) {
      Kept::converter = CellConverter<T>(cache.GetConverter<T>());
      Kept::generation = cache.Generation();
      Kept::looked = true;
    }
    return Kept::converter;
  }
  // The converter that KeptTypeConverter<T>() last left, without looking at the cache: for
  // readers that called KeptTypeConverter<T>() at the start of their table read.
  template <class T>
  static const CellConverter<T>& LastKeptTypeConverter() {
    return KeptConverter<T>::converter;
  }

  // The text of the named column in the row. A column that is missing or named twice writes
  // "GetField - <name>:<why>" to the engine log as an error and reads as empty text.
  static std::string_view GetField(const BlueprintRow& row, std::string_view name);

  // The cell at `index`, converted to T.
  template <class T>
  static T GetField(const BlueprintRow& row, std::size_t index) {
    T value{};
    KeptTypeConverter<T>().Read(row.Cell(index), value);
    return value;
  }
  // The named cell converted to T; a missing column fails with FieldDontExistInBlueprint.
  template <class T>
  static T GetField(const BlueprintRow& row, std::string_view name) {
    int index = row.IndexOf(name);
    if (index < 0)
      throw FieldDontExistInBlueprint(BlueprintRow::LookupError(name, index));
    return GetField<T>(row, std::size_t(index));
  }

  // The members of a declared class in column order: its own fields, then those it inherits,
  // base class by base class.
  static std::span<const reflect::FieldInfo> GetAllFieldAndProperties(
      const reflect::TypeInfo& type) {
    return type.Fields();
  }

  // Writes the failed lookup of `name` to the engine log.
  static void LogLookupError(std::string_view name, int index);
};

}  // namespace zorrel::data
