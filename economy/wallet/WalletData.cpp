/*
 * Turns one saved JSON balance into a Currency: a missing or non-text id fails the read, while a
 * bad value is bent into the range 0 to the int maximum and logged.
 */
#include "economy/wallet/WalletData.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace zorrel::economy::detail {

void ReadCurrency(const serial::Json& json, Currency& currency, serial::ReadContext& context) {
  if (!json.is_object())
    context.Fail("a saved balance is not an object");
  auto id = json.find("Id");
  if (id == json.end() || !id->is_string())
    context.Fail("a saved balance has no \"Id\" text");
  const std::string& name = id->get_ref<const std::string&>();
  constexpr double kMax = std::numeric_limits<int>::max();
  int value = 0;
  auto stored = json.find("Value");
  if (stored == json.end()) {
    // A missing value is no error and logs nothing.
    value = 0;
  } else if (stored->is_number_unsigned()) {
    const std::uint64_t number = stored->get<std::uint64_t>();
    value = number > static_cast<std::uint64_t>(kMax) ? static_cast<int>(kMax)
                                                      : static_cast<int>(number);
  } else if (stored->is_number()) {
    // Clamped before the cast, since casting a double outside the int range is undefined.
    // Fractions drop silently: 2.9 reads as 2.
    const double number = std::trunc(stored->get<double>());
    value = number > kMax ? static_cast<int>(kMax) : number < 0 ? 0 : static_cast<int>(number);
  } else {
    engine::Debug::LogError(
        fmt::format("[WalletData] {0}: the saved balance of {1} is {2}, not a "
                    "number: it reads as 0",
                    context.Path(), name, stored->dump()));
  }
  if (stored != json.end() && stored->is_number()) {
    // Tests the stored number, not the truncated one, so -0.5 reads as 0 and still warns.
    const double number = stored->get<double>();
    if (number < 0 || number > kMax) {
      engine::Debug::LogWarning(
          fmt::format("[WalletData] {0}: the saved balance of {1} is {2}: it "
                      "reads as {3}",
                      context.Path(), name, stored->dump(), value));
    }
  }
  currency = Currency(name, value);
}

}  // namespace zorrel::economy::detail
