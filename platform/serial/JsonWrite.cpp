// Writing values as JSON: one walk over the values' descriptions that either builds a document
// or writes compact text straight away (saving a large record does not build it twice).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/serial/Json.h"
#include "platform/serial/detail/JsonParts.h"

namespace zorrel::serial {

using reflect::FieldInfo;
using reflect::TypeInfo;
using reflect::ValueKind;
using reflect::ValueType;

namespace {

using namespace detail;

// Builds a document.
class DocumentOut {
 public:
  void Null() { Put(Json(nullptr)); }
  void Bool(bool value) { Put(Json(value)); }
  void Signed(std::int64_t value) { Put(Json(value)); }
  void Unsigned(std::uint64_t value) { Put(Json(value)); }
  void Number(double value) { Put(Json(value)); }
  void String(std::string_view value) { Put(Json(std::string(value))); }
  void Document(Json value) { Put(std::move(value)); }
  void BeginObject() { Open(Json::object()); }
  void BeginArray() { Open(Json::array()); }
  void End() { open_.pop_back(); }
  void Key(std::string_view key) { key_ = key; }
  // For ordering the elements of an unordered set.
  std::string SortText() const { return root_.dump(); }
  void Splice(DocumentOut&& part) { Put(std::move(part.root_)); }
  Json Take() { return std::move(root_); }

 private:
  Json* Put(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    // Members are written once each, so they are appended without a search.
    auto& members = container.get_ref<Json::object_t&>();
    members.emplace_back(std::string(key_), std::move(value));
    return &members.back().second;
  }
  void Open(Json container) { open_.push_back(Put(std::move(container))); }

  Json root_;
  std::vector<Json*> open_;
  std::string_view key_;
};

// Writes compact text, exactly as the document's dump would.
class TextOut {
 public:
  TextOut() { text_.reserve(256); }
  void Null() { Raw("null"); }
  void Bool(bool value) { Raw(value ? "true" : "false"); }
  void Signed(std::int64_t value) { Digits(value); }
  void Unsigned(std::uint64_t value) { Digits(value); }
  void Number(double value) {
    // The document's own number format, so both ways of writing give the same text.
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    Raw(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }
  void String(std::string_view value) {
    Separate();
    Escaped(value);
  }
  // A converter's document, written in place as its dump would give it (no text of its own).
  void Document(const Json& value) {
    Separate();
    Compact(value);
  }
  void BeginObject() { Open('{'); }
  void BeginArray() { Open('['); }
  void End() {
    text_ += closers_.back();
    closers_.pop_back();
    counts_.pop_back();
  }
  void Key(std::string_view key) {
    if (counts_.back()++ != 0)
      text_ += ',';
    Escaped(key);
    text_ += ':';
    afterKey_ = true;
  }
  std::string SortText() const { return text_; }
  void Splice(TextOut&& part) {
    Separate();
    text_ += part.text_;
  }
  std::string Take() { return std::move(text_); }

 private:
  void Separate() {
    if (afterKey_) {
      afterKey_ = false;
    } else if (!counts_.empty() && counts_.back()++ != 0) {
      text_ += ',';
    }
  }
  void Raw(std::string_view token) {
    Separate();
    text_ += token;
  }
  template <class I>
  void Digits(I value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    Raw(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }
  void Open(char opener) {
    Separate();
    text_ += opener;
    closers_.push_back(opener == '{' ? '}' : ']');
    counts_.push_back(0);
  }
  // Quotes text, escaping what JSON requires; text that is not UTF-8 cannot be saved.
  void Escaped(std::string_view value);
  void Compact(const Json& value);

  std::string text_;
  std::vector<char> closers_;
  std::vector<std::size_t> counts_;
  bool afterKey_ = false;
};

// The length of the UTF-8 sequence at value[at], or 0 when it is not well formed.
std::size_t Utf8Length(std::string_view value, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(value[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0;  // no overlong forms
    if (lead == 0xED)
      high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      low = 0x90;
    if (lead == 0xF4)
      high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (at + length > value.size())
    return 0;
  if (byte(at + 1) < low || byte(at + 1) > high)
    return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
      return 0;
  }
  return length;
}

void TextOut::Escaped(std::string_view value) {
  text_ += '"';
  std::size_t at = 0;
  while (at < value.size()) {
    // Plain text goes over in one piece.
    std::size_t run = at;
    while (run < value.size()) {
      const unsigned char c = static_cast<unsigned char>(value[run]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
        break;
      ++run;
    }
    text_.append(value.data() + at, run - at);
    at = run;
    if (at == value.size())
      break;
    const unsigned char c = static_cast<unsigned char>(value[at]);
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(value, at);
      if (length == 0) {
        throw JsonError({},
                        fmt::format("cannot write JSON: the text \"{}\" is not UTF-8 at byte {}",
                                    value.substr(0, std::min<std::size_t>(at, 40)), at));
      }
      text_.append(value.data() + at, length);
      at += length;
      continue;
    }
    switch (c) {
      case '"':
        text_ += "\\\"";
        break;
      case '\\':
        text_ += "\\\\";
        break;
      case '\b':
        text_ += "\\b";
        break;
      case '\f':
        text_ += "\\f";
        break;
      case '\n':
        text_ += "\\n";
        break;
      case '\r':
        text_ += "\\r";
        break;
      case '\t':
        text_ += "\\t";
        break;
      default:
        if (c < 0x20) {
          text_ += fmt::format("\\u{:04x}", c);
        } else {
          text_ += static_cast<char>(c);
        }
    }
    ++at;
  }
  text_ += '"';
}

void TextOut::Compact(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      text_ += "null";
      return;
    case Json::value_t::boolean:
      text_ += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
      char buffer[24];
      auto [end, ec] =
          value.is_number_unsigned()
              ? std::to_chars(buffer, buffer + sizeof buffer, value.get<std::uint64_t>())
              : std::to_chars(buffer, buffer + sizeof buffer, value.get<std::int64_t>());
      text_.append(buffer, static_cast<std::size_t>(end - buffer));
      return;
    }
    case Json::value_t::number_float: {
      const double number = value.get<double>();
      if (!std::isfinite(number)) {
        text_ += "null";
        return;
      }
      char buffer[64];
      char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, number);
      text_.append(buffer, static_cast<std::size_t>(end - buffer));
      return;
    }
    case Json::value_t::string:
      Escaped(value.get_ref<const std::string&>());
      return;
    case Json::value_t::object: {
      text_ += '{';
      bool first = true;
      for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
        if (!first)
          text_ += ',';
        first = false;
        Escaped(key);
        text_ += ':';
        Compact(member);
      }
      text_ += '}';
      return;
    }
    case Json::value_t::array: {
      text_ += '[';
      bool first = true;
      for (const Json& element : value.get_ref<const Json::array_t&>()) {
        if (!first)
          text_ += ',';
        first = false;
        Compact(element);
      }
      text_ += ']';
      return;
    }
    default:
      // Binary values and the like keep the library's own form.
      text_ += DumpJson(value);
      return;
  }
}

template <class Out>
void Emit(const ValueType& type, const void* value, Out& out, WriteContext& context);

template <class Out>
void EmitObject(const TypeInfo& type, const void* object, Out& out, WriteContext& context,
                const TypeInfo* named = nullptr) {
  out.BeginObject();
  if (named != nullptr) {
    out.Key(kTypeMember);
    out.String(named->TypeName());
  }
  for (const FieldInfo& field : type.Fields()) {
    if (field.GetAttribute<reflect::NotSaved>())
      continue;
    context.PushMember(field.Name());
    out.Key(field.Name());
    const void* value = field.Address(object);
    if (const auto* custom = field.GetAttribute<reflect::JsonConverterAttribute>()) {
      out.Document(NamedConverter(custom->name, context).write(value, field.Type(), context));
    } else {
      Emit(field.Type(), value, out, context);
    }
    context.Pop();
  }
  out.End();
}

template <class Out>
void EmitFloat(const ValueType& type, const void* value, Out& out) {
  double number = 0;
  if (type.size == 4) {
    // The shortest text that reads back as the same float, so 0.1f is saved as 0.1.
    const float f = *static_cast<const float*>(value);
    if (std::isfinite(f)) {
      char buffer[32];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
      std::from_chars(buffer, end, number);
    } else {
      number = f;
    }
  } else {
    number = *static_cast<const double*>(value);
  }
  if (std::isnan(number)) {
    out.String("NaN");
  } else if (std::isinf(number)) {
    out.String(number > 0 ? "Infinity" : "-Infinity");
  } else {
    out.Number(number);
  }
}

template <class Out>
struct ElementsState {
  const ValueType* element;
  WriteContext* context;
  std::vector<Out>* parts;
  Out* out;
  std::size_t index = 0;
};

// The elements of a sequence or a set; an unordered set in the order of its elements' text, so
// one game state always saves the same text.
template <class Out>
void EmitElements(const ValueType& type, const void* value, Out& out, WriteContext& context) {
  const bool sorted = type.kind == ValueKind::Set && !type.ordered;
  std::vector<Out> parts;
  ElementsState<Out> state{&type.Element(), &context, sorted ? &parts : nullptr, &out};
  out.BeginArray();
  type.ops.forEach(value, &state, [](void* raw, const void* element) {
    auto& s = *static_cast<ElementsState<Out>*>(raw);
    s.context->PushIndex(s.index++);
    if (s.parts != nullptr) {
      Emit(*s.element, element, s.parts->emplace_back(), *s.context);
    } else {
      Emit(*s.element, element, *s.out, *s.context);
    }
    s.context->Pop();
  });
  if (sorted) {
    std::vector<std::pair<std::string, std::size_t>> order;
    for (std::size_t i = 0; i < parts.size(); ++i)
      order.emplace_back(parts[i].SortText(), i);
    std::sort(order.begin(), order.end());
    for (const auto& [text, i] : order)
      out.Splice(std::move(parts[i]));
  }
  out.End();
}

struct EntriesState {
  const ValueType* keyType;
  WriteContext* context;
  std::vector<std::pair<std::string, const void*>>* entries;
  std::vector<std::int64_t>* order;
};

template <class Out>
void EmitMap(const ValueType& type, const void* value, Out& out, WriteContext& context) {
  std::vector<std::pair<std::string, const void*>> entries;
  std::vector<std::int64_t> order;
  EntriesState state{&type.Key(), &context, &entries, &order};
  type.ops.forEachEntry(value, &state, [](void* raw, const void* key, const void* mapped) {
    auto& s = *static_cast<EntriesState*>(raw);
    s.entries->emplace_back(KeyText(*s.keyType, key, *s.context), mapped);
    if (s.keyType->kind != ValueKind::String)
      s.order->push_back(EnumValue(*s.keyType, key));
  });
  std::vector<std::size_t> index(entries.size());
  for (std::size_t i = 0; i < index.size(); ++i)
    index[i] = i;
  if (!type.ordered) {
    // An unordered map is written in key order, so one game state always saves the same text.
    std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
      return order.empty() ? entries[a].first < entries[b].first : order[a] < order[b];
    });
  }
  out.BeginObject();
  for (std::size_t i : index) {
    const auto& [key, mapped] = entries[i];
    context.PushMember(key);
    out.Key(key);
    Emit(type.Element(), mapped, out, context);
    context.Pop();
  }
  out.End();
}

template <class Out>
void EmitPointee(const ValueType& pointer, const void* self, Out& out, WriteContext& context) {
  const ValueType& element = pointer.Element();
  if (pointer.ops.get(self) == nullptr) {
    out.Null();
  } else if (element.kind != ValueKind::Object) {
    Emit(element, pointer.ops.get(self), out, context);
  } else {
    const void* object = nullptr;
    const TypeInfo* runtime = pointer.ops.runtimeType(self, &object);
    if (runtime == nullptr) {
      context.Fail(
          fmt::format("the run-time class of this {} has no declaration", element.Object().Name()));
    }
    // "$type" only where the class differs from the one the member declares.
    EmitObject(*runtime, object, out, context, runtime == &element.Object() ? nullptr : runtime);
  }
}

template <class Out>
void Emit(const ValueType& type, const void* value, Out& out, WriteContext& context) {
  switch (type.kind) {
    case ValueKind::Bool:
      out.Bool(*static_cast<const bool*>(value));
      return;
    case ValueKind::Int:
    case ValueKind::Enum:
      if (type.isSigned) {
        out.Signed(LoadSigned(value, type.size));
      } else {
        out.Unsigned(LoadUnsigned(value, type.size));
      }
      return;
    case ValueKind::Float:
      EmitFloat(type, value, out);
      return;
    case ValueKind::String:
      out.String(*static_cast<const std::string*>(value));
      return;
    case ValueKind::DateTime:
      out.String(DateTimeText(*static_cast<const reflect::DateTime*>(value)));
      return;
    case ValueKind::Optional:
      if (const void* held = type.ops.get(value)) {
        Emit(type.Element(), held, out, context);
      } else {
        out.Null();
      }
      return;
    case ValueKind::Sequence:
    case ValueKind::Set:
      EmitElements(type, value, out, context);
      return;
    case ValueKind::Tuple:
      out.BeginObject();
      for (std::size_t i = 0; i < type.elements.size(); ++i) {
        const std::string member = TupleMember(i);
        context.PushMember(member);
        out.Key(member);
        Emit(type.elements[i](), type.ops.at(const_cast<void*>(value), i), out, context);
        context.Pop();
      }
      out.End();
      return;
    case ValueKind::Map:
      EmitMap(type, value, out, context);
      return;
    case ValueKind::Pointer:
      EmitPointee(type, value, out, context);
      return;
    case ValueKind::Object:
      EmitObject(type.Object(), value, out, context);
      return;
    case ValueKind::Custom:
      if (const JsonConverter* converter = CustomConverter(type, context)) {
        out.Document(converter->write(value, type, context));
      } else {
        Emit(type.Element(), type.ops.get(value), out, context);
      }
      return;
  }
  context.Fail("unsupported value");
}

}  // namespace

Json WriteValue(const ValueType& type, const void* value, WriteContext& context) {
  DocumentOut out;
  Emit(type, value, out, context);
  return out.Take();
}

Json WriteObject(const TypeInfo& type, const void* object, WriteContext& context) {
  DocumentOut out;
  EmitObject(type, object, out, context);
  return out.Take();
}

std::string WriteValueText(const ValueType& type, const void* value, WriteContext& context) {
  TextOut out;
  Emit(type, value, out, context);
  return out.Take();
}

std::string WriteObjectText(const TypeInfo& type, const void* object, WriteContext& context) {
  TextOut out;
  EmitObject(type, object, out, context);
  return out.Take();
}

}  // namespace zorrel::serial
