// A weak reference to an object or component. It never keeps anything alive: once the thing it
// names is destroyed, Get() answers nullptr, even when its slot has since been reused. Long-lived
// services and deferred work hold these instead of raw pointers to scene objects.
#pragma once

#include <type_traits>

#include "platform/engine/Object.h"

namespace zorrel::engine {

namespace detail {
// The live object behind a handle in the current run, or nullptr.
Object* ResolveHandle(ObjectHandle handle);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, like a pointer
    if (const Object* object = AsObject(target))
      handle_ = object->Handle();
  }
  Ref(T& target) : Ref(&target) {}
  // A reference to a derived type converts to one to its base.
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    Object* object = detail::ResolveHandle(handle_);
    if (object == nullptr)
      return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  // True while the target lives.
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  // True once it pointed at something that is gone (false for a reference that never pointed).
  bool IsGone() const { return handle_ && !IsAlive(); }

  ObjectHandle Handle() const { return handle_; }
  void Reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static const Object* AsObject(const T* target) {
    if (target == nullptr)
      return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return target;
    } else {
      return dynamic_cast<const Object*>(target);
    }
  }
  ObjectHandle handle_;
};

}  // namespace zorrel::engine
