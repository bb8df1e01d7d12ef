// The game's bus of signals: small records (classes named ...Signal) that one feature fires and
// others hear, without knowing each other. A signal is declared once by an installer; firing or
// subscribing to one that nobody declared is a wiring error. A scene's bus sees the signals of
// the project's bus, so a scene object can hear MoneyCollectedSignal.
//
//   Subscription sub = signalBus.Subscribe<MoneyCollectedSignal>(
//       [this](const MoneyCollectedSignal& s) { OnMoneyCollected(s.Money); });
//   signalBus.Fire(MoneyCollectedSignal{.Money = 10});
//
// Handlers run at once, in subscription order, on a snapshot: a handler may subscribe or drop
// subscriptions, which takes effect from the next fire. Dropping the Subscription unsubscribes.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/di/Container.h"
#include "platform/di/Errors.h"
#include "platform/engine/Event.h"

namespace zorrel::di {

class SignalBus {
 public:
  // A bus that falls back to `parent` for the signals it does not declare itself.
  explicit SignalBus(SignalBus* parent = nullptr) : parent_(parent) {}
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  template <class S>
  void DeclareSignal() {
    auto [it, added] = signals_.try_emplace(typeid(S));
    if (!added)
      throw SignalError("Signal '" + TypeName<S>() + "' is declared twice");
    it->second = std::make_unique<Channel<S>>();
  }
  // Declared here or on a parent bus.
  template <class S>
  bool IsDeclared() const {
    return Find<S>() != nullptr;
  }

  template <class S, class F>
  requires std::is_invocable_v<F&, const S&> Subscription Subscribe(F&& handler) {
    return Require<S>("Subscribe to").event.Subscribe(std::forward<F>(handler));
  }
  template <class S, class F>
  requires(std::is_invocable_v<F&> && !std::is_invocable_v<F&, const S&>) Subscription
      Subscribe(F&& handler) {
    return Require<S>("Subscribe to")
        .event.Subscribe([handler = std::forward<F>(handler)](const S&) mutable { handler(); });
  }

  // Delivers `signal` to its subscribers; an undeclared signal throws SignalError.
  template <class S>
  void Fire(const S& signal) {
    Require<S>("Fire").event.Invoke(signal);
  }
  template <class S>
  void Fire() {
    Fire(S{});
  }
  // The same, but an undeclared signal is quietly dropped; says whether it was delivered.
  template <class S>
  bool TryFire(const S& signal) {
    Channel<S>* channel = Find<S>();
    if (channel == nullptr)
      return false;
    channel->event.Invoke(signal);
    return true;
  }
  template <class S>
  bool TryFire() {
    return TryFire(S{});
  }

  SignalBus* Parent() const { return parent_; }

 private:
  struct ChannelBase {
    virtual ~ChannelBase() = default;
  };
  template <class S>
  struct Channel final : ChannelBase {
    Event<const S&> event;
  };

  template <class S>
  Channel<S>* Find() const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_) {
      auto it = bus->signals_.find(typeid(S));
      if (it != bus->signals_.end())
        return static_cast<Channel<S>*>(it->second.get());
    }
    return nullptr;
  }
  template <class S>
  Channel<S>& Require(const char* action) {
    Channel<S>* channel = Find<S>();
    if (channel == nullptr) {
      throw SignalError(std::string(action) + " signal '" + TypeName<S>() +
                        "' failed: it is not declared (declare it in an installer with "
                        "DeclareSignal)");
    }
    return *channel;
  }

  SignalBus* parent_;
  std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> signals_;
};

// Installs a context's signal bus; a scene's bus falls back to its parent context's bus.
class SignalBusInstaller {
 public:
  static void Install(Container& container) {
    SignalBus* parent = container.Parent() ? container.Parent()->TryResolve<SignalBus>() : nullptr;
    container.Bind<SignalBus>()
        .FromMethod([parent](Container&) { return std::make_unique<SignalBus>(parent); })
        .AsSingle();
  }
};

// Declares a signal on the container's bus: the installers' shorthand.
template <class S>
void DeclareSignal(Container& container) {
  container.Resolve<SignalBus>().DeclareSignal<S>();
}

}  // namespace zorrel::di
