// The cell formats of the blueprint tables, one converter per kind of declared type. Elements
// of lists, maps, pairs and triples are converted by their own types' converters; no element
// may hold its container's delimiter, as there is no quoting inside a cell.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/blueprint/AsciiCase.h"
#include "data/blueprint/CellText.h"
#include "data/blueprint/TypeConverter.h"
#include "data/blueprint/TypeConverterCache.h"

namespace zorrel::data {

namespace detail {
// The bytes at `at` as one word, in memory order.
template <class Word>
[[gnu::always_inline]] inline Word LoadWord(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Calls fn(at) for each byte in [first, last) that is `a` or `b`, in order. Eight bytes are
// tested at a time: the few dozen bytes of a cell cost a few word tests and a call of fn per
// delimiter.
template <class Fn>
[[gnu::always_inline]] inline void ForEachDelimiter(const char* first, const char* last, char a,
                                                    char b, Fn&& fn) {
  const char* at = first;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kBytes = 0x0101010101010101ull;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t wordA = kBytes * static_cast<unsigned char>(a);
    const std::uint64_t wordB = kBytes * static_cast<unsigned char>(b);
    // The high bit of each byte of x that is zero, and of no other byte.
    const auto zeros = [](std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); };
    for (; last - at >= 8; at += 8) {
      const auto word = LoadWord<std::uint64_t>(at);
      // The first byte in memory is the lowest.
      for (std::uint64_t found = zeros(word ^ wordA) | zeros(word ^ wordB); found != 0;
           found &= found - 1)
        fn(at + std::countr_zero(found) / 8);
    }
  }
  for (; at != last; ++at) {
    if (*at == a || *at == b)
      fn(at);
  }
}

// Calls fn(piece) for each piece of `text` between delimiters (an empty text has one piece).
template <class Fn>
void ForEachPiece(std::string_view text, char delimiter, Fn&& fn) {
  const char* start = text.data();
  const char* const end = start + text.size();
  ForEachDelimiter(start, end, delimiter, delimiter, [&](const char* at) {
    fn(std::string_view(start, std::size_t(at - start)));
    start = at + 1;
  });
  fn(std::string_view(start, std::size_t(end - start)));
}

// Whether the `size` bytes at `a` and at `b` are the same, compared a word at a time: the texts
// compared are names a few bytes long, for which a call of the library's compare costs more
// than the compare.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, std::size_t size) {
  using Word = std::uint64_t;
  using HalfWord = std::uint32_t;
  if (size >= 8) {
    for (; size > 8; size -= 8, a += 8, b += 8) {
      if (LoadWord<Word>(a) != LoadWord<Word>(b))
        return false;
    }
    // The last word may overlap the one before.
    return LoadWord<Word>(a + size - 8) == LoadWord<Word>(b + size - 8);
  }
  if (size >= 4) {
    return LoadWord<HalfWord>(a) == LoadWord<HalfWord>(b) &&
           LoadWord<HalfWord>(a + size - 4) == LoadWord<HalfWord>(b + size - 4);
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (a[i] != b[i])
      return false;
  }
  return true;
}

// The first `count` pieces of `text`; a text with fewer fails with an index error.
template <std::size_t N>
std::array<std::string_view, N> SplitParts(std::string_view text, char delimiter) {
  std::array<std::string_view, N> parts;
  if constexpr (N == 2) {
    // Every map item: two searches rather than a walk over all its pieces.
    const std::size_t first = text.find(delimiter);
    if (first == std::string_view::npos)
      throw CellIndexError();
    const std::size_t second = text.find(delimiter, first + 1);
    parts[0] = text.substr(0, first);
    parts[1] = text.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    return parts;
  }
  std::size_t found = 0;
  ForEachPiece(text, delimiter, [&](std::string_view piece) {
    if (found < N)
      parts[found] = piece;
    ++found;
  });
  if (found < N)
    throw CellIndexError();
  return parts;
}

std::string FormatBadNumber(std::string_view text);

// The members of an enumeration by name, for the cells that name one: finds what
// EnumInfo::FindName finds (the first member declared under the name) without walking them all.
class EnumNameIndex {
 public:
  explicit EnumNameIndex(const reflect::EnumInfo* info);
  // No name starts or ends with a blank or holds a ",".
  bool NamesArePlain() const { return plain_; }
  const reflect::EnumInfo::Entry* Find(std::string_view name) const {
    if (slots_.empty() || name.empty())
      return nullptr;
    for (std::size_t at = Hash(name) & mask_;; at = (at + 1) & mask_) {
      const reflect::EnumInfo::Entry* entry = slots_[at];
      if (entry == nullptr || (entry->name.size() == name.size() &&
                               SameBytes(entry->name.data(), name.data(), name.size())))
        return entry;
    }
  }

 private:
  static std::size_t Hash(std::string_view name) {
    return name.size() * 0x9E37u + std::size_t(static_cast<unsigned char>(name.front())) * 31u +
           std::size_t(static_cast<unsigned char>(name.back())) * 7u +
           std::size_t(static_cast<unsigned char>(name[name.size() / 2]));
  }
  std::vector<const reflect::EnumInfo::Entry*> slots_;
  std::size_t mask_ = 0;
  bool plain_ = true;
};
}  // namespace detail

// "true" or "false" in any letter case, or the integers 1 and 0.
class BooleanConverter : public DefaultTypeConverter<bool> {
 public:
  bool ConvertFromString(std::string_view text, const CellType& typeInfo,
                         bool& value) const override;
};

// Decimal digits with an optional sign and blanks around, within the type's range.
template <class Int>
class IntegerConverter : public DefaultTypeConverter<Int> {
 public:
  bool ConvertFromString(std::string_view text, const CellType& typeInfo,
                         Int& value) const override {
    if (cell::ParseInteger(text, value))
      return true;
    return DefaultTypeConverter<Int>::ConvertFromString(text, typeInfo, value);
  }
};
using ByteConverter = IntegerConverter<std::uint8_t>;
using SByteConverter = IntegerConverter<std::int8_t>;
using Int16Converter = IntegerConverter<std::int16_t>;
using UInt16Converter = IntegerConverter<std::uint16_t>;
using Int32Converter = IntegerConverter<std::int32_t>;
using UInt32Converter = IntegerConverter<std::uint32_t>;
using Int64Converter = IntegerConverter<std::int64_t>;
using UInt64Converter = IntegerConverter<std::uint64_t>;

// Floating-point text with "." as the decimal point; written in its shortest exact form.
template <class Float>
class FloatConverter : public DefaultTypeConverter<Float> {
 public:
  bool ConvertFromString(std::string_view text, const CellType& typeInfo,
                         Float& value) const override {
    if (cell::ParseFloat(text, value))
      return true;
    return DefaultTypeConverter<Float>::ConvertFromString(text, typeInfo, value);
  }
  std::string ConvertToString(const Float& value, const CellType&) const override {
    return cell::FormatFloat(value);
  }
};
using SingleConverter = FloatConverter<float>;
using DoubleConverter = FloatConverter<double>;

// One character; a longer text is trimmed of blanks first.
class CharConverter : public DefaultTypeConverter<char> {
 public:
  bool ConvertFromString(std::string_view text, const CellType& typeInfo,
                         char& value) const override;
};

// The text as it stands. Blanks alone are written as an empty cell.
class StringConverter : public DefaultTypeConverter<std::string> {
 public:
  bool ConvertFromString(std::string_view text, const CellType& typeInfo,
                         std::string& value) const override;
  std::string ConvertToString(const std::string& value, const CellType& typeInfo) const override;
};

// The round-trip date form "2024-05-01T12:00:00.0000000Z", read as universal time. A text in
// another form, or a date out of range, reads as none.
class DateConverter : public TypeConverter<cell::DateTime> {
 public:
  const std::string_view dateFormat = "o";

  bool ConvertFromString(std::string_view text, const CellType& typeInfo,
                         cell::DateTime& value) const override;
  std::string ConvertToString(const cell::DateTime& value, const CellType& typeInfo) const override;
};

// A member name exactly as declared, several names joined by "," (their values combined), or
// the number of a value.
template <class E>
class EnumConverter : public DefaultTypeConverter<E> {
 public:
  using Underlying = std::underlying_type_t<E>;

  bool ConvertFromString(std::string_view text, const CellType& typeInfo, E& value) const override {
    std::string_view trimmed = cell::TrimBlanks(text);
    if (!trimmed.empty()) {
      Underlying number{};
      char first = trimmed[0];
      if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        if (cell::ParseInteger(trimmed, number)) {
          value = E(number);
          return true;
        }
      } else if (const reflect::EnumInfo* info = Info();
                 info && ReadNames(*info, trimmed, number)) {
        value = E(number);
        return true;
      }
    }
    return DefaultTypeConverter<E>::ConvertFromString(text, typeInfo, value);
  }

  std::string ConvertToString(const E& value, const CellType&) const override {
    if (const reflect::EnumInfo* info = Info()) {
      if (const auto* entry = info->FindValue(std::int64_t(value)))
        return std::string(entry->name);
    }
    return std::to_string(Underlying(value));
  }

  // The members by name, made once.
  static const detail::EnumNameIndex& Names() {
    static const detail::EnumNameIndex names(Info());
    return names;
  }

  // A cell that is one member's name exactly, or a plain number: what ConvertFromString reads
  // from it, without the call. False for any other text.
  static bool ReadPlainForm(std::string_view text, E& value) {
    if (text.empty())
      return false;
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-') {
      Underlying number{};
      if (!cell::ParsePlainInteger(text, number))
        return false;
      value = E(number);
      return true;
    }
    const detail::EnumNameIndex& names = Names();
    // Blanks around or several names go to the converter; when no member's name could hold
    // them, a text that has them finds no member, and the search alone tells.
    if (!names.NamesArePlain() && (cell::IsBlank(first) || cell::IsBlank(text.back()) ||
                                   text.find(',') != std::string_view::npos))
      return false;
    const auto* entry = names.Find(text);
    if (entry == nullptr)
      return false;
    value = E(Underlying(entry->value));
    return true;
  }

 private:
  static const reflect::EnumInfo* Info() { return reflect::ValueTypeOf<E>().enumInfo(); }

  static bool ReadNames(const reflect::EnumInfo&, std::string_view text, Underlying& number) {
    bool ok = true;
    std::int64_t combined = 0;
    detail::ForEachPiece(text, ',', [&](std::string_view piece) {
      const auto* entry = Names().Find(cell::TrimBlanks(piece));
      if (entry == nullptr) {
        ok = false;
        return;
      }
      combined |= entry->value;
    });
    number = Underlying(combined);
    return ok;
  }
};

namespace detail {
// The built-in converter of T, whose usual cells a reader converts without calling it.
template <class T>
struct BuiltInConverter {
  using type = void;
};
template <>
struct BuiltInConverter<bool> {
  using type = BooleanConverter;
};
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
         !std::is_same_v<T, char>) struct BuiltInConverter<T> {
  using type = IntegerConverter<T>;
};
template <class T>
requires std::is_floating_point_v<T>
struct BuiltInConverter<T> {
  using type = FloatConverter<T>;
};
template <>
struct BuiltInConverter<std::string> {
  using type = StringConverter;
};
template <class T>
requires std::is_enum_v<T>
struct BuiltInConverter<T> {
  using type = EnumConverter<T>;
};

// What the built-in converter of T reads from the usual forms of its cells ("12", "0.5",
// "true", a member's name, any text); false for other text, which the converter itself reads.
template <class T>
bool ReadPlainForm(std::string_view text, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (text.size() == 4 && EqualsIgnoringCase(text, "true")) {
      value = true;
      return true;
    }
    if (text.size() == 5 && EqualsIgnoringCase(text, "false")) {
      value = false;
      return true;
    }
    if (text.size() == 1 && (text[0] == '0' || text[0] == '1')) {
      value = text[0] == '1';
      return true;
    }
    return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    return cell::ParsePlainFloat(text, value);
  } else if constexpr (std::is_integral_v<T>) {
    return cell::ParsePlainInteger(text, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    value.assign(text);
    return true;
  } else {
    return EnumConverter<T>::ReadPlainForm(text, value);
  }
}
}  // namespace detail

// A converter of T as a reader keeps it. When it is T's built-in converter, the usual cells are
// read in place; every other cell, and every cell of a converter a game registered, goes to the
// converter, so the values, the "none" answers and the failures are the converter's own.
template <class T>
class CellConverter {
 public:
  CellConverter() = default;
  explicit CellConverter(std::shared_ptr<TypeConverter<T>> converter)
      : converter_(std::move(converter)) {
    if constexpr (kHasBuiltIn) {
      const ITypeConverter& held = *converter_;
      builtIn_ = typeid(held) == typeid(BuiltIn);
    }
  }

  [[gnu::always_inline]] bool Read(std::string_view text, T& value) const {
    if constexpr (kHasBuiltIn) {
      if (builtIn_ && detail::ReadPlainForm(text, value))
        return true;
    }
    return converter_->ConvertFromString(text, CellType::Of<T>(), value);
  }
  std::string Write(const T& value) const {
    return converter_->ConvertToString(value, CellType::Of<T>());
  }
  const std::shared_ptr<TypeConverter<T>>& Get() const { return converter_; }

 private:
  using BuiltIn = typename detail::BuiltInConverter<T>::type;
  static constexpr bool kHasBuiltIn = !std::is_void_v<BuiltIn>;

  std::shared_ptr<TypeConverter<T>> converter_;
  bool builtIn_ = false;
};

// A list of T: the cell split at every ",", each piece read by T's converter.
template <class List>
class ListGenericConverter : public DefaultTypeConverter<List> {
 public:
  using Element = typename List::value_type;

  ListGenericConverter(TypeConverterCache& cache, char delimiter)
      : delimiter(delimiter), element_(cache.GetConverter<Element>()) {}

  const char delimiter;

  bool ConvertFromString(std::string_view text, const CellType&, List& value) const override {
    value.clear();
    if (text.empty())
      return true;
    value.reserve(std::size_t(std::count(text.begin(), text.end(), delimiter)) + 1);
    detail::ForEachPiece(text, delimiter, [&](std::string_view piece) {
      element_.Read(piece, value.emplace_back());
    });
    return true;
  }

  std::string ConvertToString(const List& value, const CellType&) const override {
    std::string text;
    bool first = true;
    for (const Element& element : value) {
      if (!first)
        text += delimiter;
      first = false;
      text += element_.Write(element);
    }
    return text;
  }

 private:
  CellConverter<Element> element_;
};

// A map: items split at ",", each item's key and value split at ":". Extra parts of an item are
// dropped; an item without ":" or a key given twice fails the cell.
template <class Map>
class DictionaryGenericConverter : public DefaultTypeConverter<Map> {
 public:
  using Key = typename Map::key_type;
  using Mapped = typename Map::mapped_type;

  DictionaryGenericConverter(TypeConverterCache& cache, char delimiterItem, char delimiterPair)
      : delimiterItem(delimiterItem),
        delimiterPair(delimiterPair),
        key_(cache.GetConverter<Key>()),
        value_(cache.GetConverter<Mapped>()) {}

  const char delimiterItem;
  const char delimiterPair;

  bool ConvertFromString(std::string_view text, const CellType&, Map& value) const override {
    value.clear();
    if (text.empty())
      return true;
    // An item's first two pair delimiters: the key is before the first, the value up to the
    // second (or the item's end).
    const char* item = text.data();
    const char* pair = nullptr;
    const char* extra = nullptr;
    const auto add = [&](const char* itemEnd) {
      if (pair == nullptr)
        throw CellIndexError();
      const std::string_view keyText(item, std::size_t(pair - item));
      Key key{};
      key_.Read(keyText, key);
      Mapped mapped{};
      value_.Read(std::string_view(pair + 1, std::size_t((extra ? extra : itemEnd) - pair - 1)),
                  mapped);
      // Rows mostly list their keys in order: the end is the place to try first.
      const std::size_t before = value.size();
      value.emplace_hint(value.end(), std::move(key), std::move(mapped));
      if (value.size() == before) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    std::string(keyText));
      }
      item = itemEnd + 1;
      pair = extra = nullptr;
    };
    const char* const end = item + text.size();
    detail::ForEachDelimiter(item, end, delimiterItem, delimiterPair, [&](const char* at) {
      if (*at == delimiterItem) {
        add(at);
      } else if (pair == nullptr) {
        pair = at;
      } else if (extra == nullptr) {
        extra = at;
      }
    });
    add(end);
    return true;
  }

  std::string ConvertToString(const Map& value, const CellType&) const override {
    std::string text;
    bool first = true;
    for (const auto& [key, mapped] : value) {
      if (!first)
        text += delimiterItem;
      first = false;
      text += key_.Write(key);
      text += delimiterPair;
      text += value_.Write(mapped);
    }
    return text;
  }

 private:
  CellConverter<Key> key_;
  CellConverter<Mapped> value_;
};

// "a:b" into a pair, "a:b:c" into a triple, each part by its own type's converter; an empty
// cell is none, and a cell with too few parts fails.
template <class Tuple>
class TupleGenericConverter : public DefaultTypeConverter<Tuple> {
 public:
  static constexpr std::size_t kSize = std::tuple_size_v<Tuple>;

  TupleGenericConverter(TypeConverterCache& cache, char delimiterPair)
      : delimiterPair(delimiterPair), parts_(MakeParts(cache, Indexes())) {}

  const char delimiterPair;

  bool ConvertFromString(std::string_view text, const CellType&, Tuple& value) const override {
    value = Tuple{};
    if (text.empty())
      return false;
    auto texts = detail::SplitParts<kSize>(text, delimiterPair);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (std::get<I>(parts_)->ConvertFromString(texts[I], CellType::Of<Part<I>>(),
                                              std::get<I>(value)),
       ...);
    }
    (Indexes());
    return true;
  }

  std::string ConvertToString(const Tuple& value, const CellType&) const override {
    std::string text;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((text += (I == 0 ? "" : std::string(1, delimiterPair)),
        text += std::get<I>(parts_)->ConvertToString(std::get<I>(value), CellType::Of<Part<I>>())),
       ...);
    }
    (Indexes());
    return text;
  }

 private:
  template <std::size_t I>
  using Part = std::tuple_element_t<I, Tuple>;
  using Indexes = std::make_index_sequence<kSize>;

  template <std::size_t... I>
  static auto MakeParts(TypeConverterCache& cache, std::index_sequence<I...>) {
    return std::make_tuple(cache.GetConverter<Part<I>>()...);
  }

  decltype(MakeParts(std::declval<TypeConverterCache&>(), Indexes())) parts_;
};
template <class Pair>
using PairGenericConverter = TupleGenericConverter<Pair>;
template <class Tuple>
using Tuple3GenericConverter = TupleGenericConverter<Tuple>;

// Two or three floats separated by "|"; an empty cell is the zero vector.
template <class Vector>
class VectorConverter : public DefaultTypeConverter<Vector> {
 public:
  static constexpr std::size_t kSize = Vector::length();

  explicit VectorConverter(char delimiter) : delimiter(delimiter) {}

  const char delimiter;

  bool ConvertFromString(std::string_view text, const CellType&, Vector& value) const override {
    value = Vector(0.0f);
    if (text.empty())
      return false;
    auto parts = detail::SplitParts<kSize>(text, delimiter);
    for (std::size_t i = 0; i < kSize; ++i) {
      if (!cell::ParseFloat(parts[i], value[int(i)])) {
        throw ConversionError(detail::FormatBadNumber(parts[i]));
      }
    }
    return true;
  }

  std::string ConvertToString(const Vector& value, const CellType&) const override {
    std::string text;
    for (std::size_t i = 0; i < kSize; ++i) {
      if (i > 0)
        text += delimiter;
      text += cell::FormatFloat(value[int(i)]);
    }
    return text;
  }
};
using Vector2Converter = VectorConverter<glm::vec2>;
using Vector3Converter = VectorConverter<glm::vec3>;

// An optional value: none for an empty cell, else the value's own converter.
template <class Optional>
class NullableConverter : public DefaultTypeConverter<Optional> {
 public:
  using UnderlyingType = typename Optional::value_type;

  explicit NullableConverter(TypeConverterCache& cache)
      : UnderlyingTypeConverter(cache.GetConverter<UnderlyingType>()) {}

  const std::shared_ptr<TypeConverter<UnderlyingType>> UnderlyingTypeConverter;

  bool ConvertFromString(std::string_view text, const CellType&, Optional& value) const override {
    value.reset();
    if (text.empty())
      return false;
    UnderlyingType underlying{};
    if (!UnderlyingTypeConverter->ConvertFromString(text, CellType::Of<UnderlyingType>(),
                                                    underlying)) {
      return false;
    }
    value = std::move(underlying);
    return true;
  }

  std::string ConvertToString(const Optional& value, const CellType&) const override {
    if (!value)
      return "";
    return UnderlyingTypeConverter->ConvertToString(*value, CellType::Of<UnderlyingType>());
  }
};

// Bytes as hexadecimal digits ("0x1AFF", or "1A-FF" with dashes) or as Base64 text.
using ByteArray = std::vector<std::byte>;

enum class ByteArrayConverterOptions {
  None = 0,
  Hexadecimal = 1,
  Base64 = 2,
  HexDashes = 4,
  HexInclude0x = 8,
};

class ByteArrayConverter : public DefaultTypeConverter<ByteArray> {
 public:
  explicit ByteArrayConverter(ByteArrayConverterOptions options = ByteArrayConverterOptions(9));

  const ByteArrayConverterOptions options;
  const std::uint8_t ByteLength;
  const std::string_view HexStringPrefix;

  bool ConvertFromString(std::string_view text, const CellType& typeInfo,
                         ByteArray& value) const override;
  std::string ConvertToString(const ByteArray& value, const CellType& typeInfo) const override;

 private:
  bool Has(ByteArrayConverterOptions flag) const { return (int(options) & int(flag)) != 0; }
};

// A cell that is JSON of T whatever T's own format would be (a list as a JSON array, say).
// Nothing is mapped to it by default; a table registers it for a type that needs it.
template <class T>
class JsonConverter : public TypeConverter<T> {
 public:
  bool ConvertFromString(std::string_view text, const CellType& typeInfo, T& value) const override {
    if (!detail::ReadCellJson(text, value))
      throw ConversionError(CannotConvertMessage(text, typeInfo));
    return true;
  }
  std::string ConvertToString(const T& value, const CellType&) const override {
    return detail::WriteCellJson(value);
  }
};

// Collections with no cell format (sets, queues and the like) are refused both ways.
template <class T>
class EnumerableConverter : public DefaultTypeConverter<T> {
 public:
  static constexpr std::string_view kMessage =
      "Converting IEnumerable types is not supported for a single field. If you want to do this, "
      "create your own ITypeConverter and register it in the TypeConverterFactory by calling "
      "AddConverter.";

  bool ConvertFromString(std::string_view, const CellType&, T&) const override {
    throw ConversionError(std::string(kMessage));
  }
  std::string ConvertToString(const T&, const CellType&) const override {
    throw ConversionError(std::string(kMessage));
  }
};

template <class T>
std::shared_ptr<TypeConverter<T>> TypeConverterCache::GetConverter() {
  if (auto found = Find(typeid(T)))
    return std::static_pointer_cast<TypeConverter<T>>(found);
  std::shared_ptr<TypeConverter<T>> made;
  if constexpr (std::is_enum_v<T>) {
    made = std::make_shared<EnumConverter<T>>();
  } else if constexpr (detail::IsOptional<T>::value) {
    made = std::make_shared<NullableConverter<T>>(*this);
  } else if constexpr (detail::IsMap<T>::value) {
    made = std::make_shared<DictionaryGenericConverter<T>>(*this, ',', ':');
  } else if constexpr (detail::IsList<T>::value) {
    made = std::make_shared<ListGenericConverter<T>>(*this, ',');
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
    made = std::make_shared<VectorConverter<T>>('|');
  } else if constexpr (detail::IsPair<T>::value) {
    made = std::make_shared<PairGenericConverter<T>>(*this, ':');
  } else if constexpr (detail::IsTuple3<T>::value) {
    made = std::make_shared<Tuple3GenericConverter<T>>(*this, ':');
  } else if constexpr (detail::Enumerable<T>) {
    return std::make_shared<EnumerableConverter<T>>();
  } else {
    return std::make_shared<DefaultTypeConverter<T>>();
  }
  typeConverters[typeid(T)] = made;
  return made;
}

}  // namespace zorrel::data
