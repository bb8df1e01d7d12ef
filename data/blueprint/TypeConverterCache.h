// The one converter cache of the process: the converter for each declared type of a table cell.
// Converters of generic, enumeration and optional types are made on first use and kept, so a
// table read looks its converters up once per member and never again per row.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "data/blueprint/TypeConverter.h"

namespace zorrel::data {

class TypeConverterCache {
 public:
  // Registers the converters of the flag, number, character, text and date types.
  TypeConverterCache();

  // Maps `type` to `typeConverter`, replacing any earlier one. The converter must convert values
  // of `type`.
  void AddConverter(std::type_index type, std::shared_ptr<ITypeConverter> typeConverter);
  void RemoveConverter(std::type_index type);

  template <class T>
  void AddConverter(std::shared_ptr<TypeConverter<T>> typeConverter) {
    AddConverter(typeid(T), std::move(typeConverter));
  }
  template <class T>
  void RemoveConverter() {
    RemoveConverter(typeid(T));
  }

  // The converter of T: the one registered under T; else, made and kept, the one for T's shape
  // (enumeration, optional, map, list, vector, pair, triple); else a fresh one that refuses
  // other collections, or a fresh JSON fallback.
  template <class T>
  std::shared_ptr<TypeConverter<T>> GetConverter();

  // Moves on with every AddConverter and RemoveConverter, so a reader that kept a converter
  // knows to look it up again.
  std::uint64_t Generation() const { return generation_; }

 private:
  std::shared_ptr<ITypeConverter> Find(std::type_index type) const;

  std::unordered_map<std::type_index, std::shared_ptr<ITypeConverter>> typeConverters;
  std::uint64_t generation_ = 0;
};

}  // namespace zorrel::data

#include "data/blueprint/Converters.h"
