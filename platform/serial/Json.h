// Saved records and data documents as JSON, driven by the classes' reflect declarations:
// compact text; public fields under their declared names; enumerations as integers; maps as
// objects keyed by the key's text; date-times as ISO 8601 UTC text; absent values as null; and
// "$type" ("Namespace.Class, Module"), written first, on an object whose class differs from the
// declared type that holds it. "$type" is read back only through the registry of declared
// classes: an unknown or unrelated name is an error naming it, never a guess. Numbers use "."
// whatever the process locale.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/Reflect.h"

namespace zorrel::serial {

// Objects keep their members in written order, so "$type" stays first and fields stay declared.
using Json = nlohmann::ordered_json;

// A document that does not fit the declared types; Path() names the member ("Records[2].Level").
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, const std::string& message)
      : std::runtime_error(path.empty() ? message : path + ": " + message),
        path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// What a read or write carries along: the member path for messages, and services that custom
// converters need (the scene document that object references point into), found by type.
class JsonContext {
 public:
  template <class T>
  void Provide(T& service) {
    services_.push_back({typeid(T), &service});
  }
  template <class T>
  T* Find() const {
    for (const auto& service : services_) {
      if (service.type == typeid(T))
        return static_cast<T*>(service.instance);
    }
    return nullptr;
  }

  // The path of the member being read or written, and an error that names it.
  std::string Path() const;
  [[noreturn]] void Fail(const std::string& message) const;

  // Members are pushed while they are visited (views must outlive the visit).
  void PushMember(std::string_view name) { Push({name, 0, false}); }
  void PushIndex(std::size_t index) { Push({{}, index, true}); }
  void Pop() { --depth_; }

 private:
  struct Service {
    std::type_index type;
    void* instance;
  };
  struct Segment {
    std::string_view name;
    std::size_t index;
    bool isIndex;
  };
  // Every value written or read passes here. The first segments live in the context itself and
  // deeper ones stay allocated once the path has been as deep, so a context allocates nothing
  // for paths of the depths records have; only the first depth_ are the path.
  static constexpr std::size_t kNearDepth = 24;
  void Push(const Segment& segment) {
    if (depth_ < kNearDepth) {
      near_[depth_] = segment;
    } else if (depth_ - kNearDepth == deep_.size()) {
      deep_.push_back(segment);
    } else {
      deep_[depth_ - kNearDepth] = segment;
    }
    ++depth_;
  }
  const Segment& At(std::size_t i) const {
    return i < kNearDepth ? near_[i] : deep_[i - kNearDepth];
  }

  std::vector<Service> services_;
  std::array<Segment, kNearDepth> near_;
  std::vector<Segment> deep_;
  std::size_t depth_ = 0;
};

class WriteContext : public JsonContext {};

class ReadContext : public JsonContext {
 public:
  // Saved records ignore members they do not know (a field removed in a later release); scene
  // documents reject them.
  bool rejectUnknownMembers = false;
};

// A member of the object a converter's type is saved as: its name, its description, and where
// it is in a value of the type.
struct ConverterMember {
  std::string_view name;
  const reflect::ValueType& (*type)();
  const void* (*get)(const void* value);
};
namespace detail {
inline constexpr bool kTrue = true;
inline const void* AlwaysTrue(const void*) {
  return &kTrue;
}
}  // namespace detail
// The "HasValue": true that a holder's object carries after its "Value".
inline constexpr ConverterMember kHasValueMember{"HasValue", &reflect::ValueTypeOf<bool>,
                                                 &detail::AlwaysTrue};

// A converter gives the text form of one type (or of a family of types, like every Ref<T>).
struct JsonConverter {
  std::function<Json(const void* value, const reflect::ValueType& type, WriteContext& context)>
      write;
  std::function<void(const Json& json, void* value, const reflect::ValueType& type,
                     ReadContext& context)>
      read;
  // Set for a type saved as a plain object of these members, in this order: the writers lay the
  // object out themselves, so saving it builds no document; `write` gives the same document.
  std::span<const ConverterMember> members{};
};

// Registers the converter of a custom type (one whose ValueTraits derive from CustomValue),
// of a whole family of them, or of a name used by reflect::JsonConverterAttribute on fields.
// A later registration replaces an earlier one. Declared classes, enumerations and the
// standard types keep their own format.
void AddConverter(std::type_index type, JsonConverter converter);
void AddConverter(std::string_view familyOrName, JsonConverter converter);
template <class T>
void AddConverter(std::function<Json(const T&, WriteContext&)> write,
                  std::function<void(const Json&, T&, ReadContext&)> read) {
  AddConverter(typeid(T),
               JsonConverter{
                   [write](const void* value, const reflect::ValueType&, WriteContext& context) {
                     return write(*static_cast<const T*>(value), context);
                   },
                   [read](const Json& json, void* value, const reflect::ValueType&,
                          ReadContext& context) { read(json, *static_cast<T*>(value), context); }});
}
// The writing half of a converter for a type saved as the plain object of `members` (a static
// table, which outlives every write).
JsonConverter MembersConverter(std::span<const ConverterMember> members);
// A type written as the object of `members` and read by `read`.
template <class T>
void AddConverter(std::function<void(const Json&, T&, ReadContext&)> read,
                  std::span<const ConverterMember> members) {
  JsonConverter converter = MembersConverter(members);
  converter.read = [read = std::move(read)](const Json& json, void* value,
                                            const reflect::ValueType&, ReadContext& context) {
    read(json, *static_cast<T*>(value), context);
  };
  AddConverter(typeid(T), std::move(converter));
}

// Erased forms, for classes known only at run time.
Json WriteValue(const reflect::ValueType& type, const void* value, WriteContext& context);
void ReadValue(const Json& json, const reflect::ValueType& type, void* value, ReadContext& context);
// An object with the fields of `type` (no "$type": the root of a document, or a known class).
Json WriteObject(const reflect::TypeInfo& type, const void* object, WriteContext& context);
// The same written straight to compact text, without building the document first; into `text`,
// its storage kept where it is large enough (a writer saving the same records again and again
// allocates nothing for them once warm).
void WriteValueText(const reflect::ValueType& type, const void* value, WriteContext& context,
                    std::string& text);
void WriteObjectText(const reflect::TypeInfo& type, const void* object, WriteContext& context,
                     std::string& text);
inline std::string WriteValueText(const reflect::ValueType& type, const void* value,
                                  WriteContext& context) {
  std::string text;
  WriteValueText(type, value, context, text);
  return text;
}
inline std::string WriteObjectText(const reflect::TypeInfo& type, const void* object,
                                   WriteContext& context) {
  std::string text;
  WriteObjectText(type, object, context, text);
  return text;
}
// Reads the members of `json` into `object`, an object of class `type`; absent members keep
// their value.
void ReadObject(const Json& json, const reflect::TypeInfo& type, void* object,
                ReadContext& context);
// A new object of class `type` read from `json`, held as its base or interface B (the root of a
// saved record found by class at run time).
template <class B>
std::unique_ptr<B> CreateObject(const Json& json, const reflect::TypeInfo& type,
                                ReadContext& context) {
  const reflect::TypeInfo& target = reflect::TypeOf<B>();
  if (!type.IsAssignableTo(target)) {
    context.Fail(std::string(type.TypeName()) + " is not a " + std::string(target.TypeName()));
  }
  if (!type.CanCreate())
    context.Fail("cannot create a " + std::string(type.TypeName()));
  void* object = type.CreateRaw();
  std::unique_ptr<B> owned(static_cast<B*>(type.Upcast(object, target)));
  ReadObject(json, type, object, context);
  return owned;
}

// Text: compact, "." for numbers whatever the locale. Bad text is a JsonError; so is text nested
// deeper than kMaxJsonDepth arrays and objects, refused before anything is built (copying or
// writing a document recurses once per level). `document` names the text in the message (a file,
// a record key); every JSON the game reads goes through here.
inline constexpr std::size_t kMaxJsonDepth = 256;
Json ParseJson(std::string_view text, std::string_view document = {});
// The depth check alone, for readers that build another JSON type from the same text.
void CheckJsonDepth(std::string_view text, std::string_view document = {});
std::string DumpJson(const Json& json);

namespace detail {
// The run-time class of a declared root object and its address as that class.
template <reflect::Reflected T>
const reflect::TypeInfo& RootType(const T& value, const void*& object, JsonContext& context) {
  const reflect::TypeInfo* type = reflect::detail::RuntimeTypeOf<T>(&value, &object);
  if (type == nullptr) {
    context.Fail("the run-time class of this " + std::string(reflect::TypeOf<T>().Name()) +
                 " has no declaration");
  }
  return *type;
}
}  // namespace detail

// The JSON of a value. A declared polymorphic class is written as its run-time class, without
// "$type" (the root carries none).
template <reflect::Describable T>
Json ToJson(const T& value, WriteContext& context) {
  if constexpr (reflect::Reflected<T>) {
    const void* object = nullptr;
    const reflect::TypeInfo& type = detail::RootType(value, object, context);
    return WriteObject(type, object, context);
  } else {
    return WriteValue(reflect::ValueTypeOf<T>(), &value, context);
  }
}
template <reflect::Describable T>
Json ToJson(const T& value) {
  WriteContext context;
  return ToJson(value, context);
}
// The compact text of a value, as DumpJson(ToJson(value)) gives it, into `text` (see
// WriteObjectText) or as a text of its own.
template <reflect::Describable T>
void ToJsonText(const T& value, WriteContext& context, std::string& text) {
  if constexpr (reflect::Reflected<T>) {
    const void* object = nullptr;
    const reflect::TypeInfo& type = detail::RootType(value, object, context);
    WriteObjectText(type, object, context, text);
  } else {
    WriteValueText(reflect::ValueTypeOf<T>(), &value, context, text);
  }
}
template <reflect::Describable T>
std::string ToJsonText(const T& value, WriteContext& context) {
  std::string text;
  ToJsonText(value, context, text);
  return text;
}
template <reflect::Describable T>
std::string ToJsonText(const T& value) {
  WriteContext context;
  return ToJsonText(value, context);
}

template <reflect::Describable T>
void FromJson(const Json& json, T& value, ReadContext& context) {
  ReadValue(json, reflect::ValueTypeOf<T>(), &value, context);
}
template <reflect::Describable T>
void FromJson(const Json& json, T& value) {
  ReadContext context;
  FromJson(json, value, context);
}
template <reflect::Describable T>
T FromJsonText(std::string_view text) {
  T value{};
  FromJson(ParseJson(text), value);
  return value;
}

}  // namespace zorrel::serial
