/*
 * Add and Remove change the balance through SetValue, which notifies observers only when the
 * number differs. One event carries both signals: a pointer to the currency for a change, null for
 * completion.
 */
#include "economy/wallet/Currency.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zorrel::economy {

Currency::Currency(std::string id, int value) : id_(std::move(id)) {
  if (value != 0)
    SetValue(value);
}

Currency::~Currency() = default;

std::string Currency::ToString() const {
  return std::to_string(value_);
}

Subscription Currency::Subscribe(OnNext onNext, OnCompleted onCompleted) {
  if (disposed_) {
    if (onCompleted)
      onCompleted();
    return {};
  }
  // Runs before onNext is moved into the lambda below, which would leave it unusable here.
  if (onNext)
    onNext(*this);
  return observers_.Subscribe(
      [next = std::move(onNext), completed = std::move(onCompleted)](const Currency* currency) {
        if (currency == nullptr) {
          if (completed)
            completed();
        } else if (next) {
          next(*currency);
        }
      });
}

void Currency::Dispose() {
  if (disposed_)
    return;
  Dispose(true);
}

void Currency::Dispose(bool disposing) {
  // Set before the notification, so an observer that calls Dispose again or changes the balance
  // starts no further event.
  disposed_ = true;
  if (disposing) {
    observers_.Invoke(nullptr);
    observers_.Clear();
  }
}

bool Currency::HasValue(int value) const {
  return value_ >= value;
}

bool Currency::Remove(int value) {
  const bool ok = HasValue(value);
  // With a balance of 5, removing 7 returns false and leaves 5, while removing 5 returns true and
  // leaves 0.
  if (value != 0 && ok)
    SetValue(value_ - value);
  return ok;
}

void Currency::Add(int value) {
  if (value == 0)
    return;
  // Worked in 64 bits: a balance stops at the largest 32-bit value instead of wrapping.
  const std::int64_t sum = static_cast<std::int64_t>(value_) + value;
  // A balance of 2147483000 plus 1000 gives 2147484000, which is stored as 2147483647.
  SetValue(static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max())));
}

void Currency::SetValue(int value) {
  if (value == value_)
    return;
  value_ = value;
  Notify();
}

void Currency::Notify() {
  if (!disposed_)
    observers_.Invoke(this);
}

}  // namespace zorrel::economy
