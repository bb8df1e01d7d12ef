/*
 * Holds the non-template converters and the part of the converter cache that stores them by exact
 * type. A cell reaches a converter as text, and the converter fills the value, returns false for
 * none, passes the text on to its base class or throws ConversionError. The cache starts with
 * converters for the scalar types, strings, dates and byte arrays, while enumerations, containers
 * and other shapes are added by GetConverter when first asked for. GetConverter casts what it
 * finds without a check, so AddConverter must keep each entry under its own value type.
 */
#include "data/blueprint/Converters.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "data/blueprint/AsciiCase.h"
#include "data/blueprint/CellText.h"

namespace zorrel::data {

namespace detail {

// The demangler allocates its result with malloc, hence std::free as the deleter. If it fails, the
// raw type name is returned.
std::string DemangledName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Builds an open-addressing table that Find probes slot by slot. The slots point into
// info->entries, so info must outlive the index. Without info or entries the table stays empty and
// Find returns null.
EnumNameIndex::EnumNameIndex(const reflect::EnumInfo* info) {
  if (info == nullptr || info->entries.empty())
    return;
  // A power of two lets the mask replace a division, and at least twice as many slots as entries
  // leaves free ones, which end Find's otherwise unbounded loop. Five entries get 16 slots.
  std::size_t size = 4;
  while (size < info->entries.size() * 2)
    size *= 2;
  slots_.assign(size, nullptr);
  mask_ = size - 1;
  for (const reflect::EnumInfo::Entry& entry : info->entries) {
    // Hash reads the first and last character, so an empty name can't be stored. Find refuses one
    // too.
    if (entry.name.empty())
      continue;
    // One such name makes EnumConverter::ReadPlainForm leave cells with outer blanks or commas to
    // the full converter.
    if (cell::IsBlank(entry.name.front()) || cell::IsBlank(entry.name.back()) ||
        entry.name.find(',') != std::string_view::npos)
      plain_ = false;
    std::size_t at = Hash(entry.name) & mask_;
    while (slots_[at] != nullptr && slots_[at]->name != entry.name)
      at = (at + 1) & mask_;
    // A name declared twice finds its first member, as a walk in declared order does.
    if (slots_[at] == nullptr)
      slots_[at] = &entry;
  }
}

std::string FormatBadNumber(std::string_view text) {
  return fmt::format("Input string '{}' was not in a correct format.", cell::MessageHead(text));
}

}  // namespace detail

std::string CannotConvertMessage(std::string_view text, const CellType& typeInfo) {
  return fmt::format("The conversion cannot be performed.\n    Text: '{}'\n    MemberType: {}\n",
                     cell::MessageHead(text), typeInfo.qualifiedName);
}

bool BooleanConverter::ConvertFromString(std::string_view text, const CellType& typeInfo,
                                         bool& value) const {
  std::string_view trimmed = cell::TrimBlanks(text);
  if (EqualsIgnoringCase(trimmed, "true")) {
    value = true;
    return true;
  }
  if (EqualsIgnoringCase(trimmed, "false")) {
    value = false;
    return true;
  }
  // Reading a number rather than comparing with "0" and "1" also admits "+1" and "01". Other
  // numbers, such as "2", go on to the base class.
  std::int16_t number = 0;
  if (cell::ParseInteger(text, number) && (number == 0 || number == 1)) {
    value = number == 1;
    return true;
  }
  return DefaultTypeConverter<bool>::ConvertFromString(text, typeInfo, value);
}

bool CharConverter::ConvertFromString(std::string_view text, const CellType& typeInfo,
                                      char& value) const {
  // A single character is taken untrimmed, so a cell of one space reads as a space. " a " reads as
  // 'a', and two spaces trim to nothing and go to the base class.
  std::string_view single = text.size() > 1 ? cell::TrimBlanks(text) : text;
  if (single.size() == 1) {
    value = single[0];
    return true;
  }
  return DefaultTypeConverter<char>::ConvertFromString(text, typeInfo, value);
}

// Always succeeds, so an empty cell is an empty string and not none.
bool StringConverter::ConvertFromString(std::string_view text, const CellType&,
                                        std::string& value) const {
  value.assign(text);
  return true;
}

std::string StringConverter::ConvertToString(const std::string& value, const CellType&) const {
  return cell::IsBlankOnly(value) ? std::string() : value;
}

bool DateConverter::ConvertFromString(std::string_view text, const CellType&,
                                      cell::DateTime& value) const {
  auto date = cell::ParseRoundTripDate(text);
  // On failure value is reset, so no earlier date stays in it.
  value = date.value_or(cell::DateTime{});
  return date.has_value();
}

std::string DateConverter::ConvertToString(const cell::DateTime& value, const CellType&) const {
  return cell::FormatRoundTripDate(value);
}

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Lists the set flags in ascending order, so 6 gives "Base64, HexDashes".
std::string OptionNames(ByteArrayConverterOptions options) {
  static constexpr std::pair<int, std::string_view> kNames[] = {
      {1, "Hexadecimal"}, {2, "Base64"}, {4, "HexDashes"}, {8, "HexInclude0x"}};
  std::string names;
  for (auto [flag, name] : kNames) {
    if ((int(options) & flag) == 0)
      continue;
    if (!names.empty())
      names += ", ";
    names += name;
  }
  return names.empty() ? "None" : names;
}

// Runs while the options member is being initialized, so a bad mix throws before the members
// derived from it are set.
ByteArrayConverterOptions CheckedOptions(ByteArrayConverterOptions options) {
  const int hex = int(ByteArrayConverterOptions::Hexadecimal) |
                  int(ByteArrayConverterOptions::HexDashes) |
                  int(ByteArrayConverterOptions::HexInclude0x);
  if ((int(options) & int(ByteArrayConverterOptions::Base64)) != 0 && (int(options) & hex) != 0) {
    throw std::invalid_argument(
        "ByteArrayConverter must be configured exclusively with HexDecimal options, or "
        "exclusively with Base64 options.  Was " +
        OptionNames(options));
  }
  return options;
}

// Gathers six bits per digit and emits a byte whenever eight are there. For "QQ==" both digits are
// 16: after the second, buffer is 1040 with 12 bits, and 1040 >> 4 is 65, the byte 0x41. The four
// bits left over are dropped. Blanks and line breaks are no digits and fail the text.
bool DecodeBase64(std::string_view text, ByteArray& bytes) {
  if (text.size() % 4 != 0)
    return false;
  std::uint32_t buffer = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '=') {
      // Padding only closes the last quartet.
      if (i + 2 < text.size() || ++padding > 2)
        return false;
      continue;
    }
    // A digit after "=" fails, as in "AA=A".
    if (padding > 0)
      return false;
    std::size_t digit = kBase64Digits.find(c);
    if (digit == std::string_view::npos)
      return false;
    buffer = (buffer << 6) | std::uint32_t(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(std::byte((buffer >> bits) & 0xFF));
    }
  }
  return true;
}

std::string EncodeBase64(const ByteArray& bytes) {
  std::string text;
  std::size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap around for fewer than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    std::uint32_t n = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 |
                      std::uint32_t(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6)
      text += kBase64Digits[(n >> shift) & 63];
  }
  // One byte left over gives two digits and "==", two bytes give three digits and "=". The byte
  // 0x41 becomes "QQ==".
  if (i < bytes.size()) {
    std::uint32_t n = std::uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size())
      n |= std::uint32_t(bytes[i + 1]) << 8;
    text += kBase64Digits[(n >> 18) & 63];
    text += kBase64Digits[(n >> 12) & 63];
    text += i + 1 < bytes.size() ? kBase64Digits[(n >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

}  // namespace

// The initializers of ByteLength and HexStringPrefix call Has, which reads options, so options
// must stay declared first. ByteLength counts characters per byte in the text, dash included, and
// HexStringPrefix is what goes between bytes.
ByteArrayConverter::ByteArrayConverter(ByteArrayConverterOptions options)
    : options(CheckedOptions(options)),
      ByteLength(Has(ByteArrayConverterOptions::HexDashes) ? 3 : 2),
      HexStringPrefix(Has(ByteArrayConverterOptions::HexDashes) ? "-" : "") {}

bool ByteArrayConverter::ConvertFromString(std::string_view text, const CellType& typeInfo,
                                           ByteArray& value) const {
  value.clear();
  if (text.empty())
    return true;
  if (Has(ByteArrayConverterOptions::Base64)) {
    if (DecodeBase64(text, value))
      return true;
    throw ConversionError(CannotConvertMessage(text, typeInfo));
  }
  std::string_view digits = text;
  // The prefix is optional whatever the options say, but only in lower case: the X of "0X1A" is no
  // hex digit and fails.
  if (digits.starts_with("0x"))
    digits.remove_prefix(2);
  const bool dashes = Has(ByteArrayConverterOptions::HexDashes);
  // With dashes every byte but the last is followed by one: "1A-FF".
  std::size_t length = digits.size() + (dashes ? 1 : 0);
  // Besides refusing odd lengths, this keeps digits[at + 1] below in range. "1A-FF" counts as 5 +
  // 1 = 6, two bytes of three characters, while "1A-FF-" counts as 7 and fails.
  if (length % ByteLength != 0)
    throw ConversionError(CannotConvertMessage(text, typeInfo));
  value.reserve(length / ByteLength);
  for (std::size_t at = 0; at < digits.size(); at += ByteLength) {
    int high = HexValue(digits[at]);
    int low = HexValue(digits[at + 1]);
    // The order of the tests matters: digits[at + 2] is read only with dashes and only when a byte
    // follows.
    bool separated = !dashes || at + 2 == digits.size() || digits[at + 2] == '-';
    if (high < 0 || low < 0 || !separated) {
      throw ConversionError(CannotConvertMessage(text, typeInfo));
    }
    value.push_back(std::byte(high * 16 + low));
  }
  return true;
}

std::string ByteArrayConverter::ConvertToString(const ByteArray& value, const CellType&) const {
  if (Has(ByteArrayConverterOptions::Base64))
    return EncodeBase64(value);
  std::string text = Has(ByteArrayConverterOptions::HexInclude0x) ? "0x" : "";
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i > 0)
      text += HexStringPrefix;
    auto byte = std::uint8_t(value[i]);
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 15];
  }
  return text;
}

// ByteArray and std::string must be registered here. By shape GetConverter would treat the first
// as a comma-separated list and the second as a collection without a cell format.
TypeConverterCache::TypeConverterCache() {
  AddConverter<bool>(std::make_shared<BooleanConverter>());
  AddConverter<std::uint8_t>(std::make_shared<ByteConverter>());
  AddConverter<ByteArray>(std::make_shared<ByteArrayConverter>(ByteArrayConverterOptions(
      int(ByteArrayConverterOptions::Hexadecimal) | int(ByteArrayConverterOptions::HexInclude0x))));
  AddConverter<char>(std::make_shared<CharConverter>());
  AddConverter<cell::DateTime>(std::make_shared<DateConverter>());
  AddConverter<double>(std::make_shared<DoubleConverter>());
  AddConverter<float>(std::make_shared<SingleConverter>());
  AddConverter<std::int16_t>(std::make_shared<Int16Converter>());
  AddConverter<std::int32_t>(std::make_shared<Int32Converter>());
  AddConverter<std::int64_t>(std::make_shared<Int64Converter>());
  AddConverter<std::int8_t>(std::make_shared<SByteConverter>());
  AddConverter<std::string>(std::make_shared<StringConverter>());
  AddConverter<std::uint16_t>(std::make_shared<UInt16Converter>());
  AddConverter<std::uint32_t>(std::make_shared<UInt32Converter>());
  AddConverter<std::uint64_t>(std::make_shared<UInt64Converter>());
}

// Replaces any converter the type already has. List and map converters made earlier keep the
// element converters they were built with, so an element's converter has to be registered before
// its containers are first requested.
void TypeConverterCache::AddConverter(std::type_index type,
                                      std::shared_ptr<ITypeConverter> typeConverter) {
  if (typeConverter == nullptr) {
    throw std::invalid_argument("Value cannot be null. (Parameter 'typeConverter')");
  }
  // A mismatch has to stop here, because GetConverter's static cast would treat the object as a
  // converter of the wrong type.
  if (typeConverter->ValueType() != type) {
    throw std::invalid_argument(fmt::format(
        "A converter of {} cannot serve {}. (Parameter 'typeConverter')",
        detail::DemangledName(typeConverter->ValueType()), detail::DemangledName(type)));
  }
  typeConverters[type] = std::move(typeConverter);
  ++generation_;
}

// Removing a type that has no entry is no error and still advances generation_. The next
// GetConverter for a removed type chooses by shape, not from the constructor's list.
void TypeConverterCache::RemoveConverter(std::type_index type) {
  typeConverters.erase(type);
  ++generation_;
}

// Matches the exact type only. The returned pointer shares ownership, so a converter stays alive
// for its holder after being replaced or removed.
std::shared_ptr<ITypeConverter> TypeConverterCache::Find(std::type_index type) const {
  auto found = typeConverters.find(type);
  return found == typeConverters.end() ? nullptr : found->second;
}

}  // namespace zorrel::data
