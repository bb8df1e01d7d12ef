/*
 * Reads JSON into values in memory, steered by their reflect descriptions, and keeps the table of
 * custom converters. ParseJson first measures nesting with CheckJsonDepth, then builds the
 * document; ReadValue switches on the kind of the target and calls itself for elements, while
 * ReadObject walks the declared fields and ReadPointee picks the class to create. The context
 * travels through every step and holds the member path, pushed before a child is read and popped
 * after it, so Fail can name the place. Converters are shared by all threads behind one lock, and
 * each thread remembers its lookups until a registration changes the generation.
 */
#include "platform/serial/Json.h"

#include "platform/serial/JsonReadOptions.h"

#include "platform/serial/detail/JsonParts.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace zorrel::serial {

using reflect::FieldInfo;
using reflect::TypeInfo;
using reflect::ValueKind;
using reflect::ValueType;

namespace detail {

// The mutex guards both maps; the generation is atomic so that LookUpCustom can compare it without
// taking the lock. The transparent std::less<> lets byName be searched with a string_view without
// building a string.
struct Converters {
  std::mutex mutex;
  std::map<std::type_index, JsonConverter> byType;
  std::map<std::string, JsonConverter, std::less<>> byName;
  // Counts registrations, so a thread's memo of earlier lookups knows when it is stale.
  std::atomic<std::uint64_t> generation{0};
};

// The function-local static is built on first use, so a converter can be registered during static
// initialization of another source file, whatever the order.
Converters& ConverterState() {
  static Converters state;
  return state;
}

// A std::map node keeps its address while other entries are added, so the pointer is still usable
// after the lock is released. Null means nothing is registered for the type.
const JsonConverter* FindConverter(std::type_index type) {
  Converters& state = ConverterState();
  std::lock_guard lock(state.mutex);
  auto it = state.byType.find(type);
  return it == state.byType.end() ? nullptr : &it->second;
}

const JsonConverter* FindConverter(std::string_view name) {
  Converters& state = ConverterState();
  std::lock_guard lock(state.mutex);
  auto it = state.byName.find(name);
  return it == state.byName.end() ? nullptr : &it->second;
}

// The words carry their article because Expected puts them straight into a sentence. The JSON
// number 5 is "an integer" and 5.0 is "a number", which explains a message such as "expected an
// integer, found a number".
std::string_view KindName(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    default:
      return "an unsupported value";
  }
}

[[noreturn]] void Expected(JsonContext& context, std::string_view what, const Json& json) {
  context.Fail(fmt::format("expected {}, found {}", what, KindName(json)));
}

// ---- integers and enumerations (stored in `size` bytes, signed or not) ----

void StoreBits(void* value, std::size_t size, std::uint64_t bits) {
  // Keeps the low bytes of the bit pattern, which is right for negative numbers too in two's
  // complement. Range checks belong to the caller, and any size other than 1, 2 or 4 is written as
  // 8 bytes.
  switch (size) {
    case 1:
      *static_cast<std::uint8_t*>(value) = static_cast<std::uint8_t>(bits);
      break;
    case 2:
      *static_cast<std::uint16_t*>(value) = static_cast<std::uint16_t>(bits);
      break;
    case 4:
      *static_cast<std::uint32_t*>(value) = static_cast<std::uint32_t>(bits);
      break;
    default:
      *static_cast<std::uint64_t*>(value) = bits;
      break;
  }
}

// Stores a whole number into an integer of the type's size, refusing one that does not fit.
bool StoreInteger(const ValueType& type, void* value, bool negative, std::uint64_t magnitude) {
  const unsigned bits = static_cast<unsigned>(type.size * 8);
  if (type.isSigned) {
    // For one signed byte this is 127. The negative side reaches one further, so -128 passes with
    // magnitude 128 while +128 is refused.
    const std::uint64_t maxPositive = (std::uint64_t{1} << (bits - 1)) - 1;
    if (negative ? magnitude > maxPositive + 1 : magnitude > maxPositive) {
      return false;
    }
    // Two's complement negation in unsigned arithmetic, which cannot overflow: magnitude 128
    // becomes 0xFFFFFFFFFFFFFF80, whose low byte 0x80 is -128.
    const std::uint64_t stored = negative ? ~magnitude + 1 : magnitude;
    StoreBits(value, type.size, stored);
    return true;
  }
  // A negative zero, such as the map key "-0", is still accepted for an unsigned type.
  if (negative && magnitude != 0) {
    return false;
  }
  // The size is tested first because shifting a 64-bit value by 64 is undefined; every magnitude
  // fits in 64 bits anyway. For one byte the limit is 255.
  if (bits < 64 && magnitude > ((std::uint64_t{1} << bits) - 1)) {
    return false;
  }
  StoreBits(value, type.size, magnitude);
  return true;
}

// Splits the number into sign and magnitude so that one range check serves the whole span from the
// lowest int64 to the highest uint64. A number written with a fraction or exponent is refused,
// even 5.0.
void ReadInteger(const Json& json, const ValueType& type, void* value, JsonContext& context) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  // The unsigned test comes first because is_number_integer is also true for unsigned numbers, and
  // reading one above the int64 maximum as int64 would change its value.
  if (json.is_number_unsigned()) {
    magnitude = json.get<std::uint64_t>();
  } else if (json.is_number_integer()) {
    const std::int64_t v = json.get<std::int64_t>();
    negative = v < 0;
    // Negating after the cast avoids signed overflow: the lowest int64 gives magnitude 2^63, which
    // has no positive int64.
    magnitude = negative ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  } else {
    Expected(context, "an integer", json);
  }
  if (!StoreInteger(type, value, negative, magnitude)) {
    context.Fail(fmt::format("{} does not fit in {} {}-bit integer", json.dump(),
                             type.isSigned ? "a signed" : "an unsigned", type.size * 8));
  }
}

// Parses decimal integer text (a map key) into the type's integer.
bool ParseIntegerText(std::string_view text, const ValueType& type, void* value) {
  bool negative = false;
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') {
    negative = true;
    digits.remove_prefix(1);
  }
  if (digits.empty()) {
    return false;
  }
  std::uint64_t magnitude = 0;
  // from_chars takes no sign for an unsigned target, no leading space and no "+", so "--5" and
  // "+5" fail. Comparing the end pointer refuses trailing text such as "12x", and a magnitude
  // beyond 64 bits comes back as an error. Leading zeros pass, so "007" and "7" are the same key.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    return false;
  }
  return StoreInteger(type, value, negative, magnitude);
}

std::string IntegerText(const ValueType& type, const void* value) {
  return type.isSigned ? std::to_string(LoadSigned(value, type.size))
                       : std::to_string(LoadUnsigned(value, type.size));
}

// Null when the type carries no enumeration description; callers then treat the value as a plain
// integer or skip the name lookup.
const reflect::EnumInfo* EnumInfoOf(const ValueType& type) {
  return type.enumInfo ? type.enumInfo() : nullptr;
}

// Stores the value of the declared name `text`; false when the enumeration has no such name.
bool StoreEnumName(const ValueType& type, std::string_view text, void* value) {
  const reflect::EnumInfo* info = EnumInfoOf(type);
  const auto* entry = info ? info->FindName(text) : nullptr;
  if (entry == nullptr)
    return false;
  // The cast keeps the bit pattern, so a declared value of -1 in a one-byte enumeration is stored
  // as 0xFF.
  StoreBits(value, type.size, static_cast<std::uint64_t>(entry->value));
  return true;
}

// Widens the stored value to the int64 form that FindValue takes. An unsigned 64-bit value above
// the int64 maximum comes out negative.
std::int64_t EnumValue(const ValueType& type, const void* value) {
  return type.isSigned ? LoadSigned(value, type.size)
                       : static_cast<std::int64_t>(LoadUnsigned(value, type.size));
}

// ---- floating point ----

void ReadFloat(const Json& json, const ValueType& type, void* value, JsonContext& context) {
  // JSON has no literals for NaN and the infinities, so these three exact strings stand for them;
  // any other string is refused. Whole numbers are accepted as well.
  double number = 0;
  if (json.is_number()) {
    number = json.get<double>();
  } else if (json.is_string() && json.get_ref<const std::string&>() == "NaN") {
    number = std::numeric_limits<double>::quiet_NaN();
  } else if (json.is_string() && json.get_ref<const std::string&>() == "Infinity") {
    number = std::numeric_limits<double>::infinity();
  } else if (json.is_string() && json.get_ref<const std::string&>() == "-Infinity") {
    number = -std::numeric_limits<double>::infinity();
  } else {
    Expected(context, "a number", json);
  }
  if (type.size == 4) {
    // Infinity and NaN pass, since a float can hold them. A finite number beyond the float range,
    // such as 1e39, must be stopped here because converting it to float is undefined.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
      context.Fail(fmt::format("{} does not fit in a float", json.dump()));
    }
    *static_cast<float*>(value) = static_cast<float>(number);
  } else {
    *static_cast<double*>(value) = number;
  }
}

// ---- map keys ----

std::string KeyText(const ValueType& type, const void* key, JsonContext& context) {
  switch (type.kind) {
    case ValueKind::String:
      return *static_cast<const std::string*>(key);
    case ValueKind::Int:
      return IntegerText(type, key);
    // A declared value gives its name and an undeclared one its number. ParseKey tries a name
    // first and then a number, so both forms read back.
    case ValueKind::Enum: {
      const std::int64_t value = EnumValue(type, key);
      if (const reflect::EnumInfo* info = EnumInfoOf(type)) {
        if (const auto* entry = info->FindValue(value)) {
          return std::string(entry->name);
        }
      }
      return IntegerText(type, key);
    }
    default:
      context.Fail("map keys must be strings, integers or enumerations");
  }
}

void ParseKey(std::string_view text, const ValueType& type, void* key, JsonContext& context) {
  switch (type.kind) {
    case ValueKind::String:
      *static_cast<std::string*>(key) = std::string(text);
      return;
    case ValueKind::Int:
      if (!ParseIntegerText(text, type, key)) {
        context.Fail(fmt::format("map key \"{}\" is not a {}-bit integer", text, type.size * 8));
      }
      return;
    case ValueKind::Enum:
      // StoreEnumName writes nothing when the name is unknown, so the text can then be tried as an
      // integer of the enumeration's size.
      if (!StoreEnumName(type, text, key) && !ParseIntegerText(text, type, key)) {
        context.Fail(fmt::format("map key \"{}\" is not a value of this enumeration", text));
      }
      return;
    default:
      context.Fail("map keys must be strings, integers or enumerations");
  }
}

// A value of a described type made for the span of one read (a map key, a set element).
class TemporaryValue {
 public:
  // When Fail throws here the constructor has not finished, so the destructor does not run and
  // destroy is never called on an unset value.
  TemporaryValue(const ValueType& type, JsonContext& context) : type_(type) {
    if (type.create == nullptr || type.destroy == nullptr) {
      context.Fail("this value cannot be created");
    }
    value_ = type.create();
  }
  ~TemporaryValue() { type_.destroy(value_); }
  // A copy would destroy the same value twice.
  TemporaryValue(const TemporaryValue&) = delete;
  TemporaryValue& operator=(const TemporaryValue&) = delete;
  void* Get() const { return value_; }

 private:
  // Held by reference: the description must outlive the temporary, because the destructor calls
  // through it.
  const ValueType& type_;
  void* value_;
};

// Tuple members are numbered from 1, so index 0 is "Item1".
std::string TupleMember(std::size_t index) {
  return fmt::format("Item{}", index + 1);
}

// ---- values ----

const JsonConverter& NamedConverter(std::string_view name, JsonContext& context) {
  // Fail does not return, so the dereference below is reached with a converter in hand.
  const JsonConverter* converter = FindConverter(name);
  if (converter == nullptr)
    context.Fail(fmt::format("no JSON converter named {}", name));
  return *converter;
}

namespace {

// The converter of a custom type, remembered per thread: a saved record has hundreds of custom
// values of a handful of types, and each would otherwise search both registries under the lock.
const JsonConverter* LookUpCustom(const ValueType& type) {
  struct Seen {
    const ValueType* type;
    std::type_index id;
    const JsonConverter* converter;
  };
  thread_local std::vector<Seen> seen;
  thread_local std::uint64_t seenGeneration = 0;
  // The generation is read before the registries are searched. If a converter is added between the
  // two, the result is filed under the older generation and the next call drops it. The acquire
  // load pairs with the release increment in AddConverter.
  const std::uint64_t generation = ConverterState().generation.load(std::memory_order_acquire);
  if (generation != seenGeneration) {
    seen.clear();
    seenGeneration = generation;
  }
  for (const Seen& entry : seen) {
    // Both the address and the type id must agree, so a description of another type at the same
    // address is not mistaken for the remembered one.
    if (entry.type == &type && entry.id == type.id)
      return entry.converter;
  }
  // The exact type wins over its family, so one member of a family can have its own converter.
  const JsonConverter* converter = FindConverter(type.id);
  if (converter == nullptr && !type.family.empty())
    converter = FindConverter(type.family);
  // A null result is remembered too; a later registration raises the generation and so clears it.
  seen.push_back({&type, type.id, converter});
  return converter;
}

}  // namespace

// Returns null just for a wrapper with no converter, a type that can hand out and create its inner
// element. The caller must then handle the element itself; any other type without a converter
// fails here.
const JsonConverter* CustomConverter(const ValueType& type, JsonContext& context) {
  const JsonConverter* converter = LookUpCustom(type);
  const bool wrapper =
      type.element != nullptr && type.ops.get != nullptr && type.ops.emplace != nullptr;
  if (converter == nullptr && !wrapper) {
    context.Fail(
        fmt::format("no JSON converter is registered for {}",
                    type.family.empty() ? std::string(type.id.name()) : std::string(type.family)));
  }
  return converter;
}

}  // namespace detail

using namespace detail;

namespace {

void ReadPointee(const Json& json, const ValueType& pointer, void* self, ReadContext& context) {
  if (json.is_null()) {
    pointer.ops.clear(self);
    return;
  }
  const ValueType& element = pointer.Element();
  // A pointee that is not a declared class has no "$type" to consult, so it is created in place
  // and read as its own kind.
  if (element.kind != ValueKind::Object) {
    if (pointer.ops.emplace == nullptr) {
      context.Fail("this value cannot be created");
    }
    ReadValue(json, element, pointer.ops.emplace(self), context);
    return;
  }
  if (!json.is_object()) {
    Expected(context, "an object", json);
  }
  const TypeInfo& declared = element.Object();
  const TypeInfo* concrete = &declared;
  if (auto it = json.find(kTypeMember); it != json.end()) {
    if (!it->is_string()) {
      // Pushed so that the error path ends in "$type". No Pop is needed since Expected throws.
      context.PushMember(kTypeMember);
      Expected(context, "a type name", *it);
    }
    const std::string& name = it->get_ref<const std::string&>();
    concrete = reflect::Registry::FindByTypeName(name);
    if (concrete == nullptr)
      context.Fail(fmt::format("unknown type \"{}\"", name));
    // Checked before anything is created, because the Upcast below needs the named class to derive
    // from the declared one.
    if (!concrete->IsAssignableTo(declared)) {
      context.Fail(fmt::format("type \"{}\" is not a {}", name, declared.TypeName()));
    }
  }
  if (!concrete->CanCreate()) {
    context.Fail(
        fmt::format("cannot create a {}{}", concrete->TypeName(),
                    concrete->IsAbstract() ? " (abstract: \"$type\" names the class)" : ""));
  }
  void* object = concrete->CreateRaw();
  // The pointer receives the object before its members are read, so a failure midway does not
  // leave it without a holder. The pointer gets the address as the declared class, while
  // ReadObject needs the address as the concrete class; the two can differ when a class has
  // several bases.
  pointer.ops.adopt(self, concrete->Upcast(object, declared));
  ReadObject(json, *concrete, object, context);
}

}  // namespace

// Names are joined by dots and indexes are not: "Records", 2, "Level" gives "Records[2].Level".
// The first name has no dot before it, and a root array starts with "[0]".
std::string JsonContext::Path() const {
  std::string path;
  for (std::size_t i = 0; i < depth_; ++i) {
    const Segment& segment = At(i);
    if (segment.isIndex) {
      path += fmt::format("[{}]", segment.index);
    } else {
      if (!path.empty()) {
        path += '.';
      }
      path += segment.name;
    }
  }
  return path;
}

// The exception skips the pending Pops of the reads it passes through, so a context that has
// failed still holds the failing path.
void JsonContext::Fail(const std::string& message) const {
  throw JsonError(Path(), message);
}

void AddConverter(std::type_index type, JsonConverter converter) {
  Converters& state = ConverterState();
  std::lock_guard lock(state.mutex);
  state.byType.insert_or_assign(type, std::move(converter));
  // Raised after the entry is in place and while the lock is held, so a thread that sees the new
  // generation also finds the new converter.
  state.generation.fetch_add(1, std::memory_order_release);
}

void AddConverter(std::string_view familyOrName, JsonConverter converter) {
  Converters& state = ConverterState();
  std::lock_guard lock(state.mutex);
  state.byName.insert_or_assign(std::string(familyOrName), std::move(converter));
  state.generation.fetch_add(1, std::memory_order_release);
}

namespace {

// A peer writes null for an absent string, list, map or object, which the game holds by value:
// that reads as the member's empty or default value. False for kinds where null means nothing.
bool ReadNullAsEmpty(const ValueType& type, void* value, ReadContext& context) {
  // Optional, pointer and custom types also return false, because ReadValue gives null its own
  // treatment there. For the remaining kinds the ordinary type check then reports the null.
  switch (type.kind) {
    case ValueKind::String:
      static_cast<std::string*>(value)->clear();
      return true;
    case ValueKind::Sequence:
    case ValueKind::Set:
    case ValueKind::Map:
      type.ops.clear(value);
      return true;
    case ValueKind::Tuple:
    case ValueKind::Object:
      // Without an assignment the default cannot be copied in, so null goes on to fail as
      // "expected an object, found null".
      if (type.assign == nullptr)
        return false;
      {
        TemporaryValue empty(type, context);
        type.assign(value, empty.Get());
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

// Writes into an existing value as it goes, so an error deep inside leaves the parts already read
// in place. Recursion follows the nesting of the document, which ParseJson has bounded.
void ReadValue(const Json& json, const ValueType& type, void* value, ReadContext& context) {
  if (json.is_null() && ReadNullAsEmpty(type, value, context))
    return;
  switch (type.kind) {
    case ValueKind::Bool:
      if (!json.is_boolean()) {
        Expected(context, "true or false", json);
      }
      *static_cast<bool*>(value) = json.get<bool>();
      return;
    case ValueKind::Int:
      ReadInteger(json, type, value, context);
      return;
    case ValueKind::Float:
      ReadFloat(json, type, value, context);
      return;
    case ValueKind::String:
      if (!json.is_string()) {
        Expected(context, "a string", json);
      }
      *static_cast<std::string*>(value) = json.get<std::string>();
      return;
    case ValueKind::Enum:
      if (json.is_string()) {
        // Enumerations are saved as integers; a name is accepted too.
        if (!StoreEnumName(type, json.get_ref<const std::string&>(), value))
          context.Fail(fmt::format("{} is not a value of this enumeration", json.dump()));
        return;
      }
      ReadInteger(json, type, value, context);
      // The strict check is on when the caller has provided this service in the context. It runs
      // after the store, so a refused number has already been written to the value.
      if (context.Find<RejectUnknownEnumNumbers>() != nullptr) {
        const reflect::EnumInfo* info = EnumInfoOf(type);
        if (info != nullptr && info->FindValue(EnumValue(type, value)) == nullptr)
          context.Fail(fmt::format("{} is not a value of this enumeration", json.dump()));
      }
      return;
    case ValueKind::DateTime:
      if (!json.is_string()) {
        Expected(context, "an ISO 8601 date-time", json);
      }
      switch (ParseDateTime(json.get_ref<const std::string&>(),
                            *static_cast<reflect::DateTime*>(value))) {
        case DateTimeRead::Read:
          break;
        // Fail does not return, so these cases cannot fall into one another.
        case DateTimeRead::NotIso8601:
          context.Fail(fmt::format("{} is not an ISO 8601 date-time", json.dump()));
        case DateTimeRead::OutOfRange:
          context.Fail(fmt::format("{} is outside the dates the game can hold", json.dump()));
      }
      return;
    case ValueKind::Optional:
      if (json.is_null()) {
        type.ops.clear(value);
      } else {
        ReadValue(json, type.Element(), type.ops.emplace(value), context);
      }
      return;
    case ValueKind::Sequence:
    case ValueKind::Set: {
      if (!json.is_array()) {
        Expected(context, "an array", json);
      }
      // A list is replaced by the saved one (elements a constructor put there are not kept
      // twice); a set gains the saved elements.
      if (type.kind == ValueKind::Sequence) {
        type.ops.clear(value);
      }
      std::size_t index = 0;
      for (const Json& element : json) {
        context.PushIndex(index++);
        if (type.kind == ValueKind::Sequence) {
          ReadValue(element, type.Element(), type.ops.append(value), context);
        } else {
          // The element is read in full before it is inserted, since a set places an element by
          // its value and must not see it change afterwards.
          TemporaryValue read(type.Element(), context);
          ReadValue(element, type.Element(), read.Get(), context);
          type.ops.insert(value, read.Get());  // a value given twice is kept once
        }
        context.Pop();
      }
      return;
    }
    case ValueKind::Tuple: {
      if (!json.is_object()) {
        Expected(context, "an object", json);
      }
      for (std::size_t i = 0; i < type.elements.size(); ++i) {
        // The path keeps a view of this string, so it has to live until the Pop below.
        const std::string member = TupleMember(i);
        auto it = json.find(member);
        // An absent member keeps the value the tuple already had, and extra members are ignored.
        if (it == json.end()) {
          continue;
        }
        context.PushMember(member);
        ReadValue(*it, type.elements[i](), type.ops.at(value, i), context);
        context.Pop();
      }
      return;
    }
    case ValueKind::Map: {
      if (!json.is_object()) {
        Expected(context, "an object", json);
      }
      // The saved entries are set over the map's own, so a key a later release added to a
      // record's defaults keeps its default value.
      // One key value serves every entry: each parse overwrites it whole.
      const ValueType& keyType = type.Key();
      TemporaryValue parsed(keyType, context);
      for (const auto& [key, element] : json.items()) {
        context.PushMember(key);
        // The key is parsed before the insert, so a bad key adds no entry.
        ParseKey(key, keyType, parsed.Get(), context);
        ReadValue(element, type.Element(), type.ops.insert(value, parsed.Get()), context);
        context.Pop();
      }
      return;
    }
    case ValueKind::Pointer:
      ReadPointee(json, type, value, context);
      return;
    case ValueKind::Object:
      if (!json.is_object()) {
        Expected(context, "an object", json);
      }
      // A value held in place is always its declared class: "$type" cannot change it.
      if (context.rejectUnknownMembers && json.find(kTypeMember) != json.end()) {
        context.Fail(fmt::format("{} is held by value and has no field \"{}\"",
                                 type.Object().Name(), kTypeMember));
      }
      ReadObject(json, type.Object(), value, context);
      return;
    case ValueKind::Custom:
      // A null converter means a wrapper, which is saved as its bare element: the element is
      // created in place and read by its own kind.
      if (const JsonConverter* converter = CustomConverter(type, context)) {
        converter->read(json, value, type, context);
      } else {
        ReadValue(json, type.Element(), type.ops.emplace(value), context);
      }
      return;
  }
  context.Fail("unsupported value");
}

void ReadObject(const Json& json, const TypeInfo& type, void* object, ReadContext& context) {
  if (!json.is_object()) {
    Expected(context, "an object", json);
  }
  // All names are checked before any field is written, so an unknown member leaves the object as
  // it was. "$type" is let through because ReadPointee has already used it, and a field marked
  // NotSaved counts as unknown.
  if (context.rejectUnknownMembers) {
    for (const auto& [name, member] : json.items()) {
      if (name == kTypeMember) {
        continue;
      }
      const FieldInfo* field = type.FindField(name);
      if (field == nullptr || field->GetAttribute<reflect::NotSaved>()) {
        context.Fail(fmt::format("{} has no field \"{}\"", type.Name(), name));
      }
    }
  }
  // Fields are read in declaration order, whatever the order in the document.
  for (const FieldInfo& field : type.Fields()) {
    if (field.GetAttribute<reflect::NotSaved>()) {
      continue;
    }
    auto it = json.find(field.Name());
    if (it == json.end()) {
      continue;
    }
    context.PushMember(field.Name());
    void* value = field.Address(object);
    // A converter named on the field replaces ReadValue altogether, so it also receives null and
    // must deal with it.
    if (const auto* custom = field.GetAttribute<reflect::JsonConverterAttribute>()) {
      NamedConverter(custom->name, context).read(*it, value, field.Type(), context);
    } else {
      ReadValue(*it, field.Type(), value, context);
    }
    context.Pop();
  }
}

namespace {
[[noreturn]] void FailText(std::string_view document, const std::string& message) {
  // The path is empty because the text as a whole is at fault; the document name, when given,
  // leads the message instead.
  throw JsonError({}, document.empty() ? message : fmt::format("{}: {}", document, message));
}
}  // namespace

void CheckJsonDepth(std::string_view text, std::string_view document) {
  // Brackets are counted outside strings only. Text the parser would refuse is counted as far as
  // it goes, which is never less deep than what the parser builds before it stops.
  std::size_t depth = 0;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    switch (text[i]) {
      case '"':
        // Stops on the closing quote, which the outer loop then steps over. A backslash skips the
        // character after it, so an escaped quote does not end the string; an unclosed string runs
        // to the end of the text.
        for (++i; i < size && text[i] != '"'; ++i) {
          if (text[i] == '\\')
            ++i;
        }
        break;
      case '[':
      case '{':
        // With the limit at 256, the 256th open bracket passes and the 257th fails. The reported
        // byte counts from 0.
        if (++depth > kMaxJsonDepth) {
          FailText(document, fmt::format("not valid JSON: nested deeper than {} levels at byte {}",
                                         kMaxJsonDepth, i));
        }
        break;
      case ']':
      case '}':
        // A stray closing bracket must not take the unsigned depth below zero, or the next opening
        // one would be counted a level too low.
        if (depth > 0)
          --depth;
        break;
      default:
        break;
    }
  }
}

Json ParseJson(std::string_view text, std::string_view document) {
  // Runs before the parser so that text nested too deep costs a scan and no document.
  CheckJsonDepth(text, document);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    FailText(document, std::string("not valid JSON: ") + error.what());
  }
}

// The library throws when a string is not valid UTF-8; callers see that as a JsonError with no
// path.
std::string DumpJson(const Json& json) {
  try {
    return json.dump();
  } catch (const Json::exception& error) {
    throw JsonError({}, std::string("cannot write JSON: ") + error.what());
  }
}

}  // namespace zorrel::serial
