// Writing values as JSON: one walk over the values' descriptions that either builds a document
// or writes compact text straight away (saving a large record does not build it twice).
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/serial/Json.h"
#include "platform/serial/JsonText.h"
#include "platform/serial/Utf8.h"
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

// Numbers as the document's dump writes them, in a buffer of the caller's.
using NumberBuffer = std::array<char, 64>;
template <class I>
std::string_view IntegerText(I value, NumberBuffer& buffer) {
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}
// A double that is not finite is null, as the dump has it.
std::string_view FloatText(double value, NumberBuffer& buffer) {
  if (!std::isfinite(value))
    return "null";
  const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

// Writes compact text, exactly as the document's dump would. The text grows in a buffer written
// through a cursor: a record of thousands of values is mostly one-character punctuation.
class TextOut {
 public:
  TextOut() { Grow(256); }
  void Null() { Raw("null"); }
  void Bool(bool value) { Raw(value ? std::string_view("true") : std::string_view("false")); }
  void Signed(std::int64_t value) { Digits(value); }
  void Unsigned(std::uint64_t value) { Digits(value); }
  void Number(double value) {
    NumberBuffer buffer;
    Raw(FloatText(value, buffer));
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
    Put(open_.back().closer);
    open_.pop_back();
  }
  void Key(std::string_view key) {
    if (open_.back().count++ != 0)
      Put(',');
    Escaped(key);
    Put(':');
    afterKey_ = true;
  }
  std::string SortText() const { return text_.substr(0, size_); }
  void Splice(TextOut&& part) {
    Separate();
    Append(std::string_view(part.text_.data(), part.size_));
  }
  std::string Take() {
    text_.resize(size_);
    size_ = 0;
    return std::move(text_);
  }
  // Starts a new text in the same buffer (after a text left half-written too).
  void Restart() {
    size_ = 0;
    open_.clear();
    afterKey_ = false;
  }
  // The text written so far, copied into `text`, so the buffer stays for the next.
  void CopyTo(std::string& text) const { text.assign(text_.data(), size_); }

 private:
  struct Scope {
    char closer;
    std::size_t count;
  };
  void Separate() {
    if (afterKey_) {
      afterKey_ = false;
    } else if (!open_.empty() && open_.back().count++ != 0) {
      Put(',');
    }
  }
  [[gnu::noinline]] void Grow(std::size_t more) {
    text_.resize(std::max(text_.size() * 2, size_ + more));
  }
  [[gnu::always_inline]] void Put(char c) {
    if (size_ == text_.size())
      Grow(1);
    text_[size_++] = c;
  }
  [[gnu::always_inline]] void Append(std::string_view text) {
    if (size_ + text.size() > text_.size())
      Grow(text.size());
    std::memcpy(text_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Raw(std::string_view token) {
    Separate();
    Append(token);
  }
  template <class I>
  void Digits(I value) {
    NumberBuffer buffer;
    Raw(IntegerText(value, buffer));
  }
  void Open(char opener) {
    Separate();
    Put(opener);
    open_.push_back({opener == '{' ? '}' : ']', 0});
  }
  // Quotes text, escaping what JSON requires; text that is not UTF-8 cannot be saved.
  void Escaped(std::string_view value);
  void Compact(const Json& value);

  std::string text_;  // the written text is its first size_ characters
  std::size_t size_ = 0;
  std::vector<Scope> open_;  // the objects and arrays being written, innermost last
  bool afterKey_ = false;
};

// The characters that text can hold as they are: not control characters, quotes, backslashes
// or bytes of multi-byte UTF-8 sequences.
constexpr auto kPlainText = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c)
    plain[std::size_t(c)] = c != '"' && c != '\\';
  return plain;
}();

// The escape of a character that text cannot hold as it is (a quote, a backslash, a control
// character), as the document's dump writes it.
std::string_view EscapeOf(unsigned char c, std::array<char, 8>& buffer) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default: {
      const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "\\u{:04x}", c);
      return {buffer.data(), written.size};
    }
  }
}

// Hands `append` the escaped form of value[at...], piece by piece: plain runs as they are,
// UTF-8 sequences checked and kept, other characters escaped.
template <class Append>
void EscapeFrom(std::string_view value, std::size_t at, Append&& append) {
  while (at < value.size()) {
    std::size_t run = at;
    while (run < value.size() && kPlainText[static_cast<unsigned char>(value[run])])
      ++run;
    if (run != at)
      append(value.substr(at, run - at));
    at = run;
    if (at == value.size())
      break;
    const unsigned char c = static_cast<unsigned char>(value[at]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(value, at);
      if (length == 0) {
        throw JsonError({},
                        fmt::format("cannot write JSON: the text \"{}\" is not UTF-8 at byte {}",
                                    value.substr(0, std::min<std::size_t>(at, 40)), at));
      }
      append(value.substr(at, length));
      at += length;
      continue;
    }
    std::array<char, 8> buffer;
    append(EscapeOf(c, buffer));
    ++at;
  }
}

void TextOut::Escaped(std::string_view value) {
  // Most texts (every member name) need no escape: they are copied as they are scanned, with
  // room for the whole text and both quotes made first.
  if (size_ + value.size() + 2 > text_.size())
    Grow(value.size() + 2);
  char* out = text_.data() + size_;
  *out++ = '"';
  std::size_t at = 0;
  for (; at < value.size() && kPlainText[static_cast<unsigned char>(value[at])]; ++at)
    *out++ = value[at];
  size_ = static_cast<std::size_t>(out - text_.data());
  EscapeFrom(value, at, [this](std::string_view piece) { Append(piece); });
  Put('"');
}

void TextOut::Compact(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      Append("null");
      return;
    case Json::value_t::boolean:
      Append(value.get<bool>() ? std::string_view("true") : std::string_view("false"));
      return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
      NumberBuffer buffer;
      Append(value.is_number_unsigned() ? IntegerText(value.get<std::uint64_t>(), buffer)
                                        : IntegerText(value.get<std::int64_t>(), buffer));
      return;
    }
    case Json::value_t::number_float: {
      NumberBuffer buffer;
      Append(FloatText(value.get<double>(), buffer));
      return;
    }
    case Json::value_t::string:
      Escaped(value.get_ref<const std::string&>());
      return;
    case Json::value_t::object: {
      Put('{');
      bool first = true;
      for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
        if (!first)
          Put(',');
        first = false;
        Escaped(key);
        Put(':');
        Compact(member);
      }
      Put('}');
      return;
    }
    case Json::value_t::array: {
      Put('[');
      bool first = true;
      for (const Json& element : value.get_ref<const Json::array_t&>()) {
        if (!first)
          Put(',');
        first = false;
        Compact(element);
      }
      Put(']');
      return;
    }
    default:
      // Binary values and the like keep the library's own form.
      Append(DumpJson(value));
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

// An object a converter lays out as members, written as its document has it.
template <class Out>
void EmitMembers(std::span<const ConverterMember> members, const void* value, Out& out,
                 WriteContext& context) {
  out.BeginObject();
  for (const ConverterMember& member : members) {
    out.Key(member.name);
    context.PushMember(member.name);
    Emit(member.type(), member.get(value), out, context);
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
struct OrderedEntriesState {
  const ValueType* keyType;
  const ValueType* element;
  WriteContext* context;
  Out* out;
};

// The text of a map key as KeyText gives it, without a string of its own where it can: a text
// key is its own text, an enumeration's name is the declaration's, and an integer is written
// into `buffer`.
std::string_view KeyView(const ValueType& type, const void* key, NumberBuffer& buffer,
                         std::string& spare, WriteContext& context) {
  const auto digits = [&](std::int64_t signedValue, std::uint64_t unsignedValue) {
    return type.isSigned ? IntegerText(signedValue, buffer) : IntegerText(unsignedValue, buffer);
  };
  switch (type.kind) {
    case ValueKind::String:
      return *static_cast<const std::string*>(key);
    case ValueKind::Int:
      return digits(LoadSigned(key, type.size), LoadUnsigned(key, type.size));
    case ValueKind::Enum:
      if (type.enumInfo != nullptr) {
        if (const reflect::EnumInfo* info = type.enumInfo()) {
          if (const auto* entry = info->FindValue(EnumValue(type, key)))
            return entry->name;
        }
      }
      return digits(LoadSigned(key, type.size), LoadUnsigned(key, type.size));
    default:
      spare = KeyText(type, key, context);
      return spare;
  }
}

template <class Out>
void EmitMap(const ValueType& type, const void* value, Out& out, WriteContext& context) {
  if (type.ordered) {
    // A map that keeps its keys in order is written as it goes.
    OrderedEntriesState<Out> state{&type.Key(), &type.Element(), &context, &out};
    out.BeginObject();
    type.ops.forEachEntry(value, &state, [](void* raw, const void* key, const void* mapped) {
      auto& s = *static_cast<OrderedEntriesState<Out>*>(raw);
      NumberBuffer buffer;
      std::string spare;
      const std::string_view text = KeyView(*s.keyType, key, buffer, spare, *s.context);
      s.context->PushMember(text);
      s.out->Key(text);
      Emit(*s.element, mapped, *s.out, *s.context);
      s.context->Pop();
    });
    out.End();
    return;
  }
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
  // An unordered map is written in key order, so one game state always saves the same text.
  std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
    return order.empty() ? entries[a].first < entries[b].first : order[a] < order[b];
  });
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
        if (!converter->members.empty()) {
          EmitMembers(converter->members, value, out, context);
        } else {
          out.Document(converter->write(value, type, context));
        }
      } else {
        Emit(type.Element(), type.ops.get(value), out, context);
      }
      return;
  }
  context.Fail("unsupported value");
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  EscapeFrom(text, 0, [&out](std::string_view piece) { out.append(piece); });
  out += '"';
}

void AppendJsonNumber(std::string& out, std::int64_t value) {
  NumberBuffer buffer;
  out.append(IntegerText(value, buffer));
}

void AppendJsonNumber(std::string& out, double value) {
  NumberBuffer buffer;
  out.append(FloatText(value, buffer));
}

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

JsonConverter MembersConverter(std::span<const ConverterMember> members) {
  JsonConverter converter;
  converter.members = members;
  converter.write = [members](const void* value, const ValueType&, WriteContext& context) {
    DocumentOut out;
    EmitMembers(members, value, out, context);
    return out.Take();
  };
  return converter;
}

namespace {

// The writer a thread keeps between texts: a save writes record after record, and the buffer
// and scopes the largest needed stay allocated, so each text costs one allocation, its own.
struct KeptWriter {
  TextOut out;
  bool busy = false;
};
KeptWriter& ThreadWriter() {
  thread_local KeptWriter kept;
  return kept;
}

template <class Write>
void WriteWithKeptWriter(Write&& write, std::string& text) {
  KeptWriter& kept = ThreadWriter();
  if (kept.busy) {
    // A text written while another is (a converter's) gets a writer of its own.
    TextOut out;
    write(out);
    text = out.Take();
    return;
  }
  struct Busy {
    bool& busy;
    explicit Busy(bool& flag) : busy(flag) { busy = true; }
    ~Busy() { busy = false; }
  } inUse(kept.busy);
  kept.out.Restart();
  write(kept.out);
  kept.out.CopyTo(text);
}

}  // namespace

void WriteValueText(const ValueType& type, const void* value, WriteContext& context,
                    std::string& text) {
  WriteWithKeptWriter([&](TextOut& out) { Emit(type, value, out, context); }, text);
}

void WriteObjectText(const TypeInfo& type, const void* object, WriteContext& context,
                     std::string& text) {
  WriteWithKeptWriter([&](TextOut& out) { EmitObject(type, object, out, context); }, text);
}

}  // namespace zorrel::serial
