// How a class tells the container what it needs.
//
//   class WalletManager {
//    public:
//     using Inject = di::Inject<MasterDataManager, SignalBus, di::All<IPaymentService>>;
//     WalletManager(MasterDataManager& master, SignalBus& signals,
//                   std::vector<IPaymentService*> payments);
//   };
//
// Constructor dependencies are listed once, in the constructor's order: a type is passed as a
// reference, di::All<T> as the list of every T bound, di::Optional<T> as a pointer (null when
// nothing is bound), di::Container as the container itself. Objects the container did not make
// (scene components, pooled views) list injected members instead:
//
//   using InjectMembers = di::Members<&MoneyStack::wallet, &MoneyStack::Init>;
//
// (declared after the members it names); a pointer field (T*) gets the bound T, a std::vector<T*>
// field every T bound, and a method is called with its parameters resolved the same way (T&
// required, T* optional). `using Interfaces = di::Interfaces<IA, IB>` lists the interfaces that
// BindInterfacesTo binds; the container's own lifecycle interfaces below are found without being
// listed.
#pragma once

namespace zorrel::di {

class Container;

template <class... Dependencies>
struct Inject {};

template <class T>
struct All {};

template <class T>
struct Optional {};

template <auto... Ms>
struct Members {};

template <class... Ts>
struct TypeList {};

template <class... Ts>
using Interfaces = TypeList<Ts...>;

// Called once the context is built, in binding order.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

// Called every frame in the update phase, in binding order.
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

// Called every frame in the late update phase, in binding order.
class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

// Called when the context ends, in reverse binding order.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace zorrel::di
