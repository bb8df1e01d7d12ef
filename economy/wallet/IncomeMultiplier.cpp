#include "economy/wallet/IncomeMultiplier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zorrel::economy {

int ApplyIncomeMultiplier(int money, float incomeMultiplier) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // Also turns away a NaN stat. A payment never takes money, so nothing below a factor of 1 pays.
  if (money <= 0 || !(incomeMultiplier >= 1.0f))
    return 0;
  // Capped before the cast, which an infinite or huge stat would overflow; int times int fits.
  const double factor =
      std::min(std::trunc(static_cast<double>(incomeMultiplier)), static_cast<double>(kMax));
  const std::int64_t paid = static_cast<std::int64_t>(money) * static_cast<std::int64_t>(factor);
  return static_cast<int>(std::min(paid, kMax));
}

}  // namespace zorrel::economy
