// The shape every outside-service stand-in shares: one per Host (`X::Of(host)`, `X::Current()`),
// bound to its Host on first use, with the log of what it was told.
#pragma once

#include <string>
#include <utility>

#include "platform/engine/Host.h"
#include "platform/sdk/ServiceLog.h"

namespace zorrel::sdk {

template <class Derived>
class StandIn {
 public:
  static Derived& Of(engine::Host& host) {
    Derived& service = host.Get<Derived>();
    service.Bind(host);
    return service;
  }
  static Derived& Current() { return Of(engine::Host::Current()); }

  const ServiceLog& Log() const { return log_; }

 protected:
  explicit StandIn(std::string service) : log_(std::move(service)) {}
  ~StandIn() = default;

  engine::Host& host() {
    if (host_ == nullptr)
      Bind(engine::Host::Current());
    return *host_;
  }

  ServiceLog log_;

 private:
  void Bind(engine::Host& host) {
    if (host_ != nullptr)
      return;
    host_ = &host;
    log_.Bind(host);
    // A service that starts work of its own when the run first uses it (a fetch at start-up).
    if constexpr (requires(Derived & d) { d.OnFirstUse(); }) {
      static_cast<Derived*>(this)->OnFirstUse();
    }
  }

  engine::Host* host_ = nullptr;
};

}  // namespace zorrel::sdk
