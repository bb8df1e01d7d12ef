// The dependency-injection container: installers bind the game's services to the types they are
// asked for by, and the container builds each one with its declared dependencies, in a context
// that falls back to its parent (a scene's container to the project's).
//
//   container.Bind<MasterDataManager>().AsSingle().NonLazy();
//   container.Bind<IGameAssets>().To<GameAssets>().AsCached();
//   container.BindInterfacesAndSelfTo<RemoteConfigHandler>().AsSingle().NonLazy();
//   container.Rebind<SceneDirector>().FromResolve<GameSceneDirector>().AsCached();
//
// A binding has contracts (the types it answers for), a source (new, an instance, a resolve, a
// method, a resource, a component of the scene), a lifetime (single: one instance per concrete
// type in the context; cached: one for this binding; transient: a new one each time) and a
// creation time (lazy, or eager: made when the context starts). Bindings that answer for a
// lifecycle interface are always made when the context starts.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/Errors.h"
#include "platform/di/Inject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "platform/serial/Json.h"

namespace zorrel::di {

class Container;
class InstallerBase;

// Where an instance is being made: the container that builds it (a scene's, or the project's).
struct InjectContext {
  di::Container& Container;
};

template <class T>
concept HasInjectList = requires {
  typename T::Inject;
};
template <class T>
concept HasInjectMembers = requires {
  typename T::InjectMembers;
};
template <class T>
concept HasInterfaces = requires {
  typename T::Interfaces;
};

namespace detail {

enum class Scope { Transient, Cached, Single };

struct InstanceSlot {
  void* instance = nullptr;
};

struct Contract {
  std::type_index type;
  void* (*cast)(void* concrete);
  // For classes bound by their registry entry: the upcast the registry knows.
  const reflect::TypeInfo* from = nullptr;
  const reflect::TypeInfo* to = nullptr;
  void* Cast(void* concrete) const { return cast ? cast(concrete) : from->Upcast(concrete, *to); }
};

struct Binding {
  std::vector<Contract> contracts;
  std::type_index concrete = typeid(void);
  std::function<void*(Container&, Binding&)> create;
  // Run once for each new instance the binding makes (not for one it hands out again).
  std::function<void(InjectContext&, void*)> onInstantiated;
  Scope scope = Scope::Transient;
  bool scopeSet = false;
  bool eager = false;
  bool lifecycle = false;
  bool removed = false;
  std::shared_ptr<InstanceSlot> slot;

  const Contract* Find(std::type_index type) const {
    for (const auto& contract : contracts) {
      if (contract.type == type)
        return &contract;
    }
    return nullptr;
  }
};

template <class C, class U>
void* CastTo(void* concrete) {
  return static_cast<C*>(static_cast<U*>(concrete));
}

// Reads the packaged resource `path` (below the data folder's Resources, ".json" added).
serial::Json ReadResource(const std::string& path);

template <class... Lists>
struct Concat;
template <class... A>
struct Concat<TypeList<A...>> {
  using type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct Concat<TypeList<A...>, TypeList<B...>, Rest...> : Concat<TypeList<A..., B...>, Rest...> {};

template <class T, class I>
using IfDerived = std::conditional_t<std::is_base_of_v<I, T>, TypeList<I>, TypeList<>>;

template <class T>
struct DeclaredInterfaces {
  using type = TypeList<>;
};
template <HasInterfaces T>
struct DeclaredInterfaces<T> {
  using type = typename T::Interfaces;
};

// The interfaces in a class's registry declaration, and those of its declared bases.
template <class L>
struct FromReflectList;
template <class... I>
struct FromReflectList<reflect::detail::TypeList<I...>> {
  using type = TypeList<I...>;
};
template <class T>
struct ReflectedInterfaces {
  using Decl = reflect::detail::DeclType<T>;
  using Own = typename FromReflectList<
      typename std::remove_cvref_t<decltype(std::declval<Decl>().options)>::Interfaces>::type;
  using Base = typename Decl::BaseType;
  using type = typename Concat<
      Own, typename std::conditional_t<reflect::Reflected<Base>, ReflectedInterfaces<Base>,
                                       std::type_identity<TypeList<>>>::type>::type;
};
template <class T>
requires(!HasInterfaces<T> && reflect::Reflected<T>) struct DeclaredInterfaces<T>
    : ReflectedInterfaces<T> {
};

// Every interface BindInterfacesTo binds a class to: those it declares, and the lifecycle ones.
template <class T>
using InterfacesOf = typename Concat<typename DeclaredInterfaces<T>::type,
                                     IfDerived<T, IInitializable>, IfDerived<T, ITickable>,
                                     IfDerived<T, ILateTickable>, IfDerived<T, IDisposable>>::type;

template <class T>
struct IsVectorOfPointers : std::false_type {};
template <class T>
struct IsVectorOfPointers<std::vector<T*>> : std::true_type {
  using element = T;
};

template <class D, class... E>
constexpr std::size_t ExtraIndex() {
  constexpr bool matches[] = {std::is_same_v<std::remove_cvref_t<E>, D>..., false};
  for (std::size_t i = 0; i < sizeof...(E); ++i) {
    if (matches[i])
      return i;
  }
  return sizeof...(E);
}

template <class T>
struct IsAll : std::false_type {};
template <class T>
struct IsAll<All<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<Optional<T>> : std::true_type {
  using element = T;
};

template <class T>
struct FetchedOf {
  using type = T&;
};
template <class T>
struct FetchedOf<All<T>> {
  using type = std::vector<T*>;
};
template <class T>
struct FetchedOf<Optional<T>> {
  using type = T*;
};

}  // namespace detail

// The statement that one Bind call starts; it is checked and takes effect at the end of the
// statement (an incomplete or duplicate binding throws there).
template <class... Cs>
class BindStatement {
  using First = std::tuple_element_t<0, std::tuple<Cs...>>;

 public:
  BindStatement(Container& container, detail::Binding& binding)
      : container_(&container), binding_(&binding) {}
  BindStatement(BindStatement&& other) noexcept
      : container_(other.container_), binding_(std::exchange(other.binding_, nullptr)) {}
  BindStatement(const BindStatement&) = delete;
  BindStatement& operator=(const BindStatement&) = delete;
  BindStatement& operator=(BindStatement&&) = delete;
  ~BindStatement() noexcept(false);

  // A new U built by the container (constructor and member injection).
  template <class U>
  BindStatement& To() {
    SetConcrete<U>();
    binding_->create = [](Container& c, detail::Binding&) -> void* { return NewOwned<U>(c); };
    return *this;
  }
  template <class U = First>
  BindStatement& FromNew() {
    return To<U>();
  }
  // An object that exists already; the container does not own it.
  template <class U>
  BindStatement& FromInstance(U& instance) {
    SetConcrete<U>();
    binding_->create = [p = &instance](Container&, detail::Binding&) -> void* { return p; };
    DefaultScope(detail::Scope::Cached);
    return *this;
  }
  // An object handed over to the container, destroyed with its context.
  template <class U>
  BindStatement& FromInstance(std::unique_ptr<U> instance) {
    SetConcrete<U>();
    auto owned = std::shared_ptr<U>(std::move(instance));
    binding_->create = [owned](Container& c, detail::Binding&) -> void* { return Own(c, owned); };
    DefaultScope(detail::Scope::Cached);
    return *this;
  }
  // Whatever the container answers for U (another binding's instance).
  template <class U = First>
  BindStatement& FromResolve() {
    SetConcrete<U>();
    binding_->create = [](Container& c, detail::Binding&) -> void* { return &Resolve<U>(c); };
    return *this;
  }
  // The result of `method(container)`: a reference or pointer (not owned), or a unique_ptr or
  // shared_ptr (owned by the container).
  template <class F>
  BindStatement& FromMethod(F method);
  // A record read from a packaged JSON resource ("GameConfigs/ZorrelConfig").
  template <class U = First>
  BindStatement& FromResource(std::string path) {
    SetConcrete<U>();
    binding_->create = [path = std::move(path)](Container& c, detail::Binding&) -> void* {
      static_assert(reflect::Describable<U>, "a resource record needs a registry declaration");
      auto record = std::make_shared<U>();
      serial::FromJson(detail::ReadResource(path), *record);
      return Own(c, std::move(record));
    };
    return *this;
  }

  // The first U among the loaded scenes' objects (inactive ones too, unless told otherwise). It
  // is looked for on first use; none there is an error then.
  template <class U = First>
  BindStatement& FromComponentInHierarchy(bool includeInactive = true) {
    SetConcrete<U>();
    binding_->create = [includeInactive](Container& c, detail::Binding& b) -> void* {
      U* found = engine::FindObjectOfType<U>(includeInactive);
      if (found == nullptr) {
        throw ResolveError("No '" + TypeName<U>() + "' component in the loaded scenes, for '" +
                           TypeName<First>() + "'");
      }
      return Watch(c, b, *found);
    };
    DefaultScope(detail::Scope::Cached);
    return *this;
  }
  // A new U on a new object of its own, injected before it wakes. A project context keeps the
  // object across scene loads.
  template <class U = First>
  BindStatement& FromNewComponentOnNewGameObject() {
    SetConcrete<U>();
    binding_->create = [](Container& c, detail::Binding& b) -> void* {
      return Watch(c, b, NewComponent<U>(c));
    };
    return *this;
  }

  BindStatement& AsSingle() { return SetScope(detail::Scope::Single); }
  BindStatement& AsCached() { return SetScope(detail::Scope::Cached); }
  BindStatement& AsTransient() { return SetScope(detail::Scope::Transient); }
  // Made when the context starts rather than on first use.
  BindStatement& NonLazy() {
    binding_->eager = true;
    return *this;
  }
  BindStatement& Lazy() {
    binding_->eager = false;
    return *this;
  }
  // `callback(context, instance)` runs as soon as the binding has made an instance, before the
  // instance is handed to whoever asked for it.
  template <class F>
  BindStatement& OnInstantiated(F callback) {
    binding_->onInstantiated = [callback = std::move(callback)](InjectContext& context,
                                                                void* instance) mutable {
      callback(context, *static_cast<First*>(instance));
    };
    return *this;
  }

 private:
  template <class U>
  void SetConcrete() {
    static_assert((std::is_convertible_v<U*, Cs*> && ...),
                  "the bound class must derive from every type it is bound to");
    binding_->concrete = typeid(U);
    binding_->contracts = {detail::Contract{typeid(Cs), &detail::CastTo<Cs, U>}...};
  }
  BindStatement& SetScope(detail::Scope scope) {
    binding_->scope = scope;
    binding_->scopeSet = true;
    return *this;
  }
  void DefaultScope(detail::Scope scope) {
    if (!binding_->scopeSet)
      binding_->scope = scope;
  }
  template <class U>
  static void* NewOwned(Container& c);
  template <class U>
  static void* Own(Container& c, std::shared_ptr<U> object);
  template <class U>
  static U& Resolve(Container& c);
  template <class U>
  static U& NewComponent(Container& c);
  template <class U>
  static void* Watch(Container& c, detail::Binding& binding, U& component);

  Container* container_;
  detail::Binding* binding_;
};

class Container {
 public:
  explicit Container(Container* parent = nullptr);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  Container* Parent() const { return parent_; }

  // Binding ---------------------------------------------------------------------------------
  template <class... Cs>
  BindStatement<Cs...> Bind() {
    static_assert(sizeof...(Cs) > 0);
    using First = std::tuple_element_t<0, std::tuple<Cs...>>;
    detail::Binding& binding = AddBinding({detail::Contract{typeid(Cs), nullptr}...});
    BindStatement<Cs...> statement(*this, binding);
    if constexpr (sizeof...(Cs) == 1 && !std::is_abstract_v<First>) {
      if constexpr (IsConstructible<First>())
        statement.template To<First>();
    }
    return statement;
  }
  // Replaces every binding of `Cs` made so far in this container.
  template <class... Cs>
  BindStatement<Cs...> Rebind() {
    (Unbind<Cs>(), ...);
    return Bind<Cs...>();
  }
  template <class T>
  auto BindInterfacesTo() {
    return BindAs<T>(detail::InterfacesOf<T>{});
  }
  template <class T>
  auto BindInterfacesAndSelfTo() {
    return BindAs<T>(typename detail::Concat<TypeList<T>, detail::InterfacesOf<T>>::type{});
  }
  template <class T>
  BindStatement<T> BindInstance(T& instance) {
    auto statement = Bind<T>();
    statement.FromInstance(instance);
    return statement;
  }
  template <class T>
  void Unbind() {
    Unbind(typeid(T));
  }
  template <class T>
  bool HasBinding() const {
    return HasBinding(typeid(T));
  }
  // What this container answers for, binding by binding in the order they were made (each
  // binding's types in its own order); replaced bindings are left out. Parents are not read.
  std::vector<std::type_index> BoundContracts() const;

  // Resolving -------------------------------------------------------------------------------
  // The one instance bound to T here or in a parent; throws ResolveError when there is none or
  // more than one.
  template <class T>
  T& Resolve() {
    if constexpr (std::is_same_v<T, Container>) {
      return *this;
    } else {
      return *static_cast<T*>(Find(typeid(T), true));
    }
  }
  template <class T>
  T* TryResolve() {
    if constexpr (std::is_same_v<T, Container>) {
      return this;
    } else {
      return static_cast<T*>(Find(typeid(T), false));
    }
  }
  // Every instance bound to T, this container's first (in binding order), then the parents'.
  template <class T>
  std::vector<T*> ResolveAll() {
    std::vector<T*> all;
    for (Container* c = this; c != nullptr; c = c->parent_) {
      c->FindAll(typeid(T), [&all](void* p) { all.push_back(static_cast<T*>(p)); });
    }
    return all;
  }

  // A new T, not bound, built with its dependencies; `extra` arguments fill the dependencies of
  // their own types first (a zone handing itself to the workers it creates).
  template <class T, class... E>
  std::unique_ptr<T> Instantiate(E&&... extra);
  // Fills the injected members of an object the container did not create.
  template <class T>
  void Inject(T& object);
  // A new T component on a new object, injected before it wakes.
  template <class T>
  T& NewComponentOnNewGameObject();
  // Objects made by a project container live across scene loads.
  void SetKeepObjectsAcrossLoads(bool keep) { keepObjects_ = keep; }

  // Binds a class known only at run time (a family found in the type registry) under itself
  // and/or every interface it has. It is made by its ZORREL_INJECTABLE entry (with injection),
  // else by the registry's default constructor.
  struct RuntimeBinding {
    bool self = true;
    bool interfaces = false;
    bool single = false;  // cached otherwise
    bool eager = false;
  };
  void BindType(const reflect::TypeInfo& type, RuntimeBinding how);

  // Runs an installer's bindings on this container (sub-installers install this way too).
  template <class I, class... A>
  void Install(A&&... args) {
    auto installer = Instantiate<I>(std::forward<A>(args)...);
    Install(*installer);
  }
  void Install(InstallerBase& installer);

  // Lifecycle (run by the context) ---------------------------------------------------------
  // Makes the eager bindings and every lifecycle handler in binding order, initializes the
  // handlers in binding order and starts ticking them.
  void Start();
  // Disposes the handlers in reverse order and destroys what the container owns, newest first.
  void Stop();
  bool IsStarted() const { return started_; }

  // Keeps `object` alive until the container stops (objects made for bindings).
  void* Own(std::shared_ptr<void> object);

 private:
  template <class... Cs>
  friend class BindStatement;

  template <class T>
  static constexpr bool IsConstructible() {
    if constexpr (HasInjectList<T>) {
      return true;
    } else {
      return std::is_default_constructible_v<T>;
    }
  }
  template <class T, class... Is>
  BindStatement<Is...> BindAs(TypeList<Is...>) {
    detail::Binding& binding = AddBinding({detail::Contract{typeid(Is), nullptr}...});
    BindStatement<Is...> statement(*this, binding);
    statement.template To<T>();
    return statement;
  }

  template <class T, class... Ds, class... E>
  std::unique_ptr<T> Construct(di::Inject<Ds...>, std::tuple<E&...>& extra);
  template <class D, class... E>
  typename detail::FetchedOf<D>::type Fetch(std::tuple<E&...>& extra);
  template <class P>
  decltype(auto) FetchParameter();
  template <class T, auto... Ms>
  void InjectMembers(T& object, Members<Ms...>);
  template <auto M, class T>
  void InjectMember(T& object);
  template <class T, class C, class R, class... Ps>
  void CallInjectMethod(T& object, R (C::*method)(Ps...));

  // A new binding answering for `contracts`, found by them from now on.
  detail::Binding& AddBinding(std::vector<detail::Contract> contracts);
  void Finish(detail::Binding& binding);
  void Discard(detail::Binding& binding);
  void Unbind(std::type_index contract);
  bool HasBinding(std::type_index contract) const;
  void* Find(std::type_index type, bool required);
  void FindAll(std::type_index type, const std::function<void(void*)>& each);
  void* Instance(detail::Binding& binding);
  // Forgets `component` (as the instance of `binding`) once it is destroyed.
  template <class T>
  void* Watch(detail::Binding& binding, T& component) {
    WatchLifetime(binding, &component, component.Lifetime());
    return &component;
  }
  void WatchLifetime(detail::Binding& binding, void* instance, const CancellationToken& lifetime);
  [[noreturn]] void ThrowUnresolved(std::type_index type) const;

  struct Lifecycle;

  Container* parent_;
  std::vector<std::unique_ptr<detail::Binding>> bindings_;
  std::unordered_map<std::type_index, std::vector<detail::Binding*>> byContract_;
  std::unordered_map<std::type_index, std::shared_ptr<detail::InstanceSlot>> singles_;
  std::vector<std::shared_ptr<void>> owned_;
  std::unique_ptr<Lifecycle> lifecycle_;
  std::vector<Subscription> watches_;
  bool started_ = false;
  bool keepObjects_ = false;

 public:
  // While an object is built: what it is and which binding makes it (for error messages).
  class BuildScope {
   public:
    BuildScope(std::type_index type, const detail::Binding* binding);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };
};

// ---- Template definitions -------------------------------------------------------------------

template <class... Cs>
BindStatement<Cs...>::~BindStatement() noexcept(false) {
  if (binding_ == nullptr)
    return;
  if (std::uncaught_exceptions() > 0) {
    container_->Discard(*binding_);
    return;
  }
  container_->Finish(*binding_);
}

template <class... Cs>
template <class U>
void* BindStatement<Cs...>::NewOwned(Container& c) {
  std::shared_ptr<U> object = c.Instantiate<U>();
  return c.Own(std::move(object));
}

template <class... Cs>
template <class U>
void* BindStatement<Cs...>::Own(Container& c, std::shared_ptr<U> object) {
  U* raw = object.get();
  c.Own(std::shared_ptr<void>(std::move(object)));
  return raw;
}

template <class... Cs>
template <class U>
U& BindStatement<Cs...>::Resolve(Container& c) {
  return c.Resolve<U>();
}

template <class... Cs>
template <class U>
U& BindStatement<Cs...>::NewComponent(Container& c) {
  return c.NewComponentOnNewGameObject<U>();
}

template <class... Cs>
template <class U>
void* BindStatement<Cs...>::Watch(Container& c, detail::Binding& binding, U& component) {
  return c.Watch(binding, component);
}

template <class... Cs>
template <class F>
BindStatement<Cs...>& BindStatement<Cs...>::FromMethod(F method) {
  using Result = std::invoke_result_t<F&, Container&>;
  if constexpr (std::is_lvalue_reference_v<Result>) {
    using U = std::remove_reference_t<Result>;
    SetConcrete<U>();
    binding_->create = [method](Container& c, detail::Binding&) mutable -> void* {
      return &method(c);
    };
  } else if constexpr (std::is_pointer_v<Result>) {
    using U = std::remove_pointer_t<Result>;
    SetConcrete<U>();
    binding_->create = [method](Container& c, detail::Binding&) mutable -> void* {
      U* result = method(c);
      if (result == nullptr) {
        throw ResolveError("The method bound to '" + TypeName<First>() + "' returned nothing");
      }
      return result;
    };
  } else {
    using U = typename Result::element_type;
    SetConcrete<U>();
    binding_->create = [method](Container& c, detail::Binding&) mutable -> void* {
      std::shared_ptr<U> result(method(c));
      if (!result) {
        throw ResolveError("The method bound to '" + TypeName<First>() + "' returned nothing");
      }
      return Own(c, std::move(result));
    };
  }
  return *this;
}

template <class T, class... E>
std::unique_ptr<T> Container::Instantiate(E&&... extra) {
  BuildScope scope(typeid(T), nullptr);
  std::tuple<E&...> extras(extra...);
  std::unique_ptr<T> object;
  if constexpr (HasInjectList<T>) {
    object = Construct<T>(typename T::Inject{}, extras);
  } else {
    object = std::apply([](auto&... args) { return std::unique_ptr<T>(new T{args...}); }, extras);
  }
  Inject(*object);
  return object;
}

template <class T>
T& Container::NewComponentOnNewGameObject() {
  engine::GameObject& object = engine::GameObject::Create(TypeName<T>());
  if (keepObjects_)
    engine::Object::DontDestroyOnLoad(&object);
  object.SetActive(false);  // it wakes once injected
  T& component = object.AddComponent<T>();
  Inject(component);
  object.SetActive(true);
  return component;
}

template <class T, class... Ds, class... E>
std::unique_ptr<T> Container::Construct(di::Inject<Ds...>, std::tuple<E&...>& extra) {
  // Braces: the dependencies are resolved (and made) in the order they are listed.
  return std::unique_ptr<T>(new T{Fetch<Ds>(extra)...});
}

template <class D, class... E>
typename detail::FetchedOf<D>::type Container::Fetch(std::tuple<E&...>& extra) {
  constexpr std::size_t index = detail::ExtraIndex<D, E...>();
  if constexpr (index < sizeof...(E)) {
    return std::get<index>(extra);
  } else if constexpr (detail::IsAll<D>::value) {
    return ResolveAll<typename detail::IsAll<D>::element>();
  } else if constexpr (detail::IsOptional<D>::value) {
    return TryResolve<typename detail::IsOptional<D>::element>();
  } else {
    return Resolve<D>();
  }
}

template <class P>
decltype(auto) Container::FetchParameter() {
  using Bare = std::remove_cvref_t<P>;
  if constexpr (detail::IsVectorOfPointers<Bare>::value) {
    return ResolveAll<typename detail::IsVectorOfPointers<Bare>::element>();
  } else if constexpr (std::is_pointer_v<Bare>) {
    return TryResolve<std::remove_pointer_t<Bare>>();
  } else {
    static_assert(std::is_lvalue_reference_v<P>, "inject services by reference or pointer");
    return static_cast<P>(Resolve<Bare>());
  }
}

template <class T>
void Container::Inject(T& object) {
  if constexpr (HasInjectMembers<T>)
    InjectMembers(object, typename T::InjectMembers{});
}

template <class T, auto... Ms>
void Container::InjectMembers(T& object, Members<Ms...>) {
  (InjectMember<Ms>(object), ...);
}

template <auto M, class T>
void Container::InjectMember(T& object) {
  if constexpr (std::is_member_function_pointer_v<decltype(M)>) {
    CallInjectMethod(object, M);
  } else {
    auto& field = object.*M;
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (detail::IsVectorOfPointers<Field>::value) {
      field = ResolveAll<typename detail::IsVectorOfPointers<Field>::element>();
    } else {
      static_assert(std::is_pointer_v<Field>, "an injected field is a pointer or a vector of them");
      field = &Resolve<std::remove_pointer_t<Field>>();
    }
  }
}

template <class T, class C, class R, class... Ps>
void Container::CallInjectMethod(T& object, R (C::*method)(Ps...)) {
  // Braces again: parameters are resolved left to right.
  std::tuple<decltype(FetchParameter<Ps>())...> args{FetchParameter<Ps>()...};
  std::apply([&](auto&&... a) { (object.*method)(std::forward<decltype(a)>(a)...); }, args);
}

}  // namespace zorrel::di
