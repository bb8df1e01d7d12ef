// The container for objects the container did not make, and family bindings for installers.
// Components built from scene templates ask GetCurrentContainer() for their services when they
// wake; installers bind every blueprint reader, loader, tracker or payment service at once.
#pragma once

#include <type_traits>

#include "core/reflection/ReflectionUtils.h"
#include "platform/di/Container.h"
#include "platform/di/Context.h"
#include "platform/di/Factory.h"
#include "platform/engine/Ref.h"

namespace zorrel::core::ContainerUtils {

// The container of the current scene's context. When the context handed out last is gone (its
// scene was unloaded), the first scene context among the loaded scenes takes its place; having
// none is a wiring error.
di::Container& GetCurrentContainer();
// The same, or none when no scene context is loaded (a component tested outside a scene).
di::Container* TryGetCurrentContainer();
// The same, callable on any object (which is not read).
template <class Any>
di::Container& GetCurrentContainer(const Any&) {
  return GetCurrentContainer();
}

// The scene context handed out last, while it lives.
engine::Ref<di::SceneContext>& currentSceneContext();

namespace detail {
template <class T>
void BindFamily(di::Container& container, bool sameAssembly, di::Container::RuntimeBinding how) {
  for (const reflect::TypeInfo* type : ReflectionUtils::GetAllDerivedTypes<T>(sameAssembly)) {
    container.BindType(*type, how);
  }
}
}  // namespace detail

// Every concrete class T can hold, each bound to itself as one cached instance (made when the
// container starts when `nonLazy`).
template <class T>
void BindAllDerivedTypes(di::Container& container, bool nonLazy = false,
                         bool sameAssembly = false) {
  detail::BindFamily<T>(container, sameAssembly,
                        {.self = true, .interfaces = false, .single = false, .eager = nonLazy});
}

// The same, each bound under itself and all its interfaces to one cached instance.
template <class T>
void BindInterfacesAndSelfToAllTypeDriveFrom(di::Container& container, bool nonLazy = false,
                                             bool sameAssembly = false) {
  detail::BindFamily<T>(container, sameAssembly,
                        {.self = true, .interfaces = true, .single = false, .eager = nonLazy});
}

// Every concrete class T can hold, each bound to itself, cached, made when the container starts.
template <class T>
void BindAllTypeDriveFrom(di::Container& container) {
  BindAllDerivedTypes<T>(container, true, false);
}

// A pooled factory for each class of the family. C++ builds a factory per class at compile
// time, so the family is named here: every D must be a class T can hold.
template <class T, class... Ds>
void BindIFactoryForAllDriveTypeFromPool(di::Container& container) {
  static_assert((std::is_base_of_v<T, Ds> && ...), "every pooled class must derive from T");
  (di::BindPoolFactory<Ds>(container), ...);
}

}  // namespace zorrel::core::ContainerUtils
