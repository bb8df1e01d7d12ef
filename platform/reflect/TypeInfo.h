// The run-time type registry: every declared class with its names, base, interfaces, abstract
// flag, fields in declared order and attributes. Installers find whole families of classes
// here, and saved records name the class to build by the text this registry gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/ValueType.h"

namespace zorrel::reflect {

// The attributes declared on a class or a field: any values, found by their C++ type.
class AttributeList {
 public:
  struct Entry {
    std::type_index type;
    const void* value;
  };
  AttributeList() = default;
  explicit AttributeList(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  template <class A>
  const A* Find() const {
    for (const Entry& entry : entries_) {
      if (entry.type == typeid(A))
        return static_cast<const A*>(entry.value);
    }
    return nullptr;
  }
  template <class A>
  bool Has() const {
    return Find<A>() != nullptr;
  }
  std::span<const Entry> Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// One declared field of a class, reached through an object of the class that lists it (for
// inherited fields too: the listing class's own object is what Get and Set take).
class FieldInfo {
 public:
  std::string_view Name() const { return name_; }
  const ValueType& Type() const { return type_(); }
  // The class that declares the field (the listing class or one of its bases).
  const TypeInfo& DeclaringType() const { return declaringType_(); }
  const AttributeList& Attributes() const { return *attributes_; }
  template <class A>
  const A* GetAttribute() const {
    return attributes_->Find<A>();
  }

  void* Address(void* object) const { return address_(object); }
  const void* Address(const void* object) const { return address_(const_cast<void*>(object)); }

  // Typed access; the type must be the field's declared type exactly.
  template <class F>
  const F& Get(const void* object) const {
    Check(typeid(F));
    return *static_cast<const F*>(Address(object));
  }
  template <class F>
  void Set(void* object, F value) const {
    Check(typeid(F));
    *static_cast<F*>(Address(object)) = std::move(value);
  }

 private:
  friend struct FieldInfoBuilder;
  void Check(const std::type_info& type) const;

  std::string_view name_;
  ValueTypeFn type_ = nullptr;
  TypeInfoFn declaringType_ = nullptr;
  void* (*address_)(void*) = nullptr;
  const AttributeList* attributes_ = nullptr;
};

// The declared names and values of an enumeration, in declared order.
struct EnumInfo {
  struct Entry {
    std::string_view name;
    std::int64_t value;
  };
  std::string_view name;
  std::vector<Entry> entries;

  const Entry* FindName(std::string_view text) const {
    for (const Entry& entry : entries) {
      if (entry.name == text)
        return &entry;
    }
    return nullptr;
  }
  const Entry* FindValue(std::int64_t value) const {
    for (const Entry& entry : entries) {
      if (entry.value == value)
        return &entry;
    }
    return nullptr;
  }
};

class TypeInfo {
 public:
  // "ItemRecord"
  std::string_view Name() const { return name_; }
  // "zorrel.data"
  std::string_view Namespace() const { return namespace_; }
  // "zorrel.data": the first two namespace levels.
  std::string_view Module() const { return module_; }
  // "zorrel.data.ItemRecord"
  std::string_view FullName() const { return fullName_; }
  // "zorrel.data.ItemRecord, zorrel.data": the name written as "$type" in saved records.
  std::string_view TypeName() const { return typeName_; }
  std::type_index Id() const { return id_; }

  const TypeInfo* Base() const { return base_ ? &base_() : nullptr; }
  std::span<const TypeInfoFn> Interfaces() const { return interfaces_; }
  bool IsAbstract() const { return abstract_; }
  bool IsPolymorphic() const { return polymorphic_; }
  // Every field, own ones first in declared order, then the base's, base by base up the chain.
  std::span<const FieldInfo> Fields() const { return fields_; }
  std::size_t OwnFieldCount() const { return ownFieldCount_; }
  const FieldInfo* FindField(std::string_view name) const;

  const AttributeList& Attributes() const { return *attributes_; }
  // The class's own attribute of kind A, or else the nearest base class's.
  template <class A>
  const A* GetAttribute(bool inherited = true) const {
    for (const TypeInfo* type = this; type; type = inherited ? type->Base() : nullptr) {
      if (const A* found = type->attributes_->Find<A>())
        return found;
    }
    return nullptr;
  }

  // True when a variable of `target` can hold this class: the same class, a base class or an
  // interface of it or of one of its bases.
  bool IsAssignableTo(const TypeInfo& target) const;
  // The address of the `target` part of `object` (an object of this class); nullptr when this
  // class is not assignable to target.
  void* Upcast(void* object, const TypeInfo& target) const;
  const void* Upcast(const void* object, const TypeInfo& target) const {
    return Upcast(const_cast<void*>(object), target);
  }

  // Instances made by the default constructor.
  bool CanCreate() const { return create_ != nullptr; }
  // A new object of this class (owned by the caller, released with Destroy); fails for an
  // abstract class or one without a default constructor.
  void* CreateRaw() const;
  void Destroy(void* object) const { destroy_(object); }
  template <class B>
  std::unique_ptr<B> Create() const {
    const TypeInfo& target = TypeOf<B>();
    if (!IsAssignableTo(target)) {
      throw std::logic_error(std::string(TypeName()) + " is not a " +
                             std::string(target.TypeName()));
    }
    return std::unique_ptr<B>(static_cast<B*>(Upcast(CreateRaw(), target)));
  }

 private:
  friend struct TypeInfoBuilder;
  struct Ancestor {
    TypeInfoFn type;
    void* (*upcast)(void*);
  };
  // This class, a base or an interface of it, with the cast to it.
  const Ancestor* FindAncestor(const TypeInfo& target) const;

  std::string_view name_, namespace_, module_, fullName_, typeName_;
  std::type_index id_ = typeid(void);
  TypeInfoFn base_ = nullptr;
  std::vector<TypeInfoFn> interfaces_;
  std::vector<Ancestor> ancestors_;
  bool abstract_ = false;
  bool polymorphic_ = false;
  std::vector<FieldInfo> fields_;
  std::size_t ownFieldCount_ = 0;
  const AttributeList* attributes_ = nullptr;
  void* (*create_)() = nullptr;
  void (*destroy_)(void*) = nullptr;
};

// Every class declared with ZORREL_REFLECT in the linked program, joined at start-up.
class Registry {
 public:
  static void Add(const TypeInfo& type);
  // By "$type" text ("zorrel.data.ItemRecord, zorrel.data"); nullptr when unknown.
  static const TypeInfo* FindByTypeName(std::string_view typeName);
  // By "zorrel.data.ItemRecord"; nullptr when unknown.
  static const TypeInfo* FindByFullName(std::string_view fullName);
  static const TypeInfo* Find(std::type_index id);
  // Every registered class, ordered by full name (stable whatever the start-up order).
  static std::vector<const TypeInfo*> All();
};

// The concrete (not abstract) classes that `base` can hold, `base` itself
// when it is concrete, ordered by full name; only those of base's module when sameModule.
std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base, bool sameModule = false);
template <class T>
std::vector<const TypeInfo*> GetAllDerivedTypes(bool sameModule = false) {
  return GetAllDerivedTypes(TypeOf<T>(), sameModule);
}

}  // namespace zorrel::reflect
