/*
 * Supplies payout amounts: a fixed one that leaves the generator untouched, or one drawn from a
 * range.
 */
#include "economy/transactions/PayoutRecord.h"

#include "platform/engine/Random.h"

namespace zorrel::economy {

int PayoutRecord::GetAmount(engine::Random&) const {
  return PayoutAmount;
}

int PayoutMinMaxRecord::GetAmount(engine::Random& random) const {
  return random.Range(MinAmount, MaxAmount);
}

}  // namespace zorrel::economy
