/*
 * Answers questions about one class (its fields, its ancestors, making an instance) and keeps the
 * process-wide table of registered classes. Add fills three indexes over the same TypeInfo
 * pointers, and the finders read them under one mutex. The table stores addresses only, so a
 * registered TypeInfo must outlive its use.
 */
#include "platform/reflect/TypeInfo.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zorrel::reflect {

// Exact match only: asking for a long on an int field throws before Get or Set casts the address.
void FieldInfo::Check(const std::type_info& type) const {
  if (Type().id != std::type_index(type)) {
    throw std::logic_error("field " + std::string(name_) + " is not of the requested type");
  }
}

// The first match wins, and own fields are listed before inherited ones, so a redeclared name
// finds the most derived field.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo& field : fields_) {
    if (field.Name() == name)
      return &field;
  }
  return nullptr;
}

const TypeInfo::Ancestor* TypeInfo::FindAncestor(const TypeInfo& target) const {
  for (const Ancestor& ancestor : ancestors_) {
    // Compares addresses, not names, so this relies on a single TypeInfo object per class.
    if (&ancestor.type() == &target)
      return &ancestor;
  }
  return nullptr;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& target) const {
  return FindAncestor(target) != nullptr;
}

// With several bases the result can differ from the address passed in, so use the returned
// pointer.
void* TypeInfo::Upcast(void* object, const TypeInfo& target) const {
  const Ancestor* ancestor = FindAncestor(target);
  return ancestor ? ancestor->upcast(object) : nullptr;
}

void* TypeInfo::CreateRaw() const {
  if (create_ == nullptr) {
    throw std::logic_error("cannot create an instance of " + std::string(TypeName()) +
                           (abstract_ ? ": it is abstract" : ": it has no default constructor"));
  }
  return create_();
}

namespace {

struct RegistryState {
  std::mutex mutex;
  std::unordered_map<std::type_index, const TypeInfo*> byId;
  std::map<std::string, const TypeInfo*, std::less<>> byTypeName;
  std::map<std::string, const TypeInfo*, std::less<>> byFullName;
};

RegistryState& State() {
  // Built on first call, so Add works from static initializers in whatever order they run.
  static RegistryState state;
  return state;
}

}  // namespace

void Registry::Add(const TypeInfo& type) {
  RegistryState& state = State();
  std::lock_guard lock(state.mutex);
  state.byId.emplace(type.Id(), &type);
  auto [it, added] = state.byTypeName.emplace(std::string(type.TypeName()), &type);
  // Adding the same TypeInfo again is harmless; only a different one under that name throws.
  if (!added && it->second != &type) {
    // Two classes claiming one saved name would make saved games ambiguous.
    throw std::logic_error("two classes are declared as " + std::string(type.TypeName()));
  }
  state.byFullName.emplace(std::string(type.FullName()), &type);
}

const TypeInfo* Registry::FindByTypeName(std::string_view typeName) {
  RegistryState& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.byTypeName.find(typeName);
  return it == state.byTypeName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::FindByFullName(std::string_view fullName) {
  RegistryState& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.byFullName.find(fullName);
  return it == state.byFullName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index id) {
  RegistryState& state = State();
  std::lock_guard lock(state.mutex);
  auto it = state.byId.find(id);
  return it == state.byId.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
  RegistryState& state = State();
  std::lock_guard lock(state.mutex);
  // A copy, so callers can walk it without holding the lock.
  std::vector<const TypeInfo*> all;
  all.reserve(state.byFullName.size());
  for (const auto& [name, type] : state.byFullName)
    all.push_back(type);
  return all;
}

std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base, bool sameModule) {
  std::vector<const TypeInfo*> found;
  for (const TypeInfo* type : Registry::All()) {
    if (type->IsAbstract() || !type->IsAssignableTo(base))
      continue;
    // Compares module text: zorrel::data::quests and zorrel::data both give "zorrel.data" and
    // match.
    if (sameModule && type->Module() != base.Module())
      continue;
    found.push_back(type);
  }
  return found;
}

}  // namespace zorrel::reflect
