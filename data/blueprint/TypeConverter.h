// A converter turns one cell's text into a value of the member's declared type, and a value back
// into cell text. The converter cache picks one per declared type; every converter falls back
// to reading the cell as JSON of the type when its own format does not match.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "data/blueprint/BlueprintErrors.h"
#include "data/blueprint/CellJson.h"
#include "data/blueprint/CellType.h"

namespace zorrel::data {

// What the cache holds: a converter of some declared type.
class ITypeConverter {
 public:
  virtual ~ITypeConverter() = default;
  // The type whose values this converter reads and writes.
  virtual std::type_index ValueType() const = 0;
};

// A converter of T's values.
template <class T>
class TypeConverter : public ITypeConverter {
 public:
  using Value = T;
  std::type_index ValueType() const final { return typeid(T); }

  // Reads `text` into `value`. Returns false when the text reads as none, and leaves `value` at
  // T's default then.
  virtual bool ConvertFromString(std::string_view text, const CellType& typeInfo,
                                 T& value) const = 0;
  virtual std::string ConvertToString(const T& value, const CellType& typeInfo) const = 0;
};

// The message of a cell whose text is not a value of its member's type.
std::string CannotConvertMessage(std::string_view text, const CellType& typeInfo);

// The fallback for a type without a cell format of its own: the text as JSON of the type.
template <class T>
class DefaultTypeConverter : public TypeConverter<T> {
 public:
  bool ConvertFromString(std::string_view text, const CellType& typeInfo, T& value) const override {
    if constexpr (kEmptyReadsAsNone<T>) {
      if (text.empty()) {
        value = T{};
        return false;
      }
    }
    if (!detail::ReadCellJson(text, value)) {
      throw ConversionError(CannotConvertMessage(text, typeInfo));
    }
    return true;
  }

  std::string ConvertToString(const T& value, const CellType&) const override {
    if constexpr (detail::IsOptional<T>::value || detail::IsOwningPointer<T>::value) {
      if (!value)
        return "";
    }
    return detail::WriteCellJson(value);
  }
};

}  // namespace zorrel::data
