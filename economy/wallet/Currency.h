// One balance of the wallet: a currency id and how much the player has of it. The HUD panels
// and anyone else who shows a balance observe it and redraw on every change.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Subscription.h"

namespace zorrel::economy {

struct ResourceRecord;
namespace detail {
struct CurrencyMembers;
}

class Currency {
 public:
  using OnNext = std::function<void(const Currency&)>;
  using OnCompleted = std::function<void()>;

  Currency() = default;
  Currency(std::string id, int value);
  Currency(Currency&&) noexcept = default;
  Currency& operator=(Currency&&) noexcept = default;
  virtual ~Currency();

  int Value() const { return value_; }
  const std::string& Id() const { return id_; }
  // The currency's "Resource" row; none for a saved balance whose row is gone.
  const ResourceRecord* StaticData() const { return staticData_; }
  void SetStaticData(const ResourceRecord* staticData) { staticData_ = staticData; }

  virtual std::string ToString() const;
  // The observer hears the currency at once, then after every change, and `onCompleted` when
  // the currency is disposed (at once when it is already).
  virtual Subscription Subscribe(OnNext onNext, OnCompleted onCompleted = {});
  void Dispose();
  virtual bool HasValue(int value) const;
  // False, and no change, for more than the balance.
  virtual bool Remove(int value);
  virtual void Add(int value);

 protected:
  virtual void Dispose(bool disposing);
  // Only the currency's own operations set the balance.
  void SetValue(int value);

 private:
  friend struct detail::CurrencyMembers;  // where a save finds the members it writes
  void Notify();

  int value_ = 0;
  std::string id_;
  const ResourceRecord* staticData_ = nullptr;
  // A null currency marks the completed notification.
  Event<const Currency*> observers_;
  bool disposed_ = false;
};

}  // namespace zorrel::economy
