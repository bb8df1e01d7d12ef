/*
 * Shortens an amount by dividing it by 1000 until it is below 1000, then picks the decimals by
 * size and adds the suffix for the number of divisions. Values below 1000, negative ones included,
 * come back in full.
 */
#include "economy/hud/CurrenciesHelper.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

namespace zorrel::economy {

namespace {
constexpr std::array<const char*, 6> kDigits = {"", "K", "M", "B", "T", "Qa"};

void DropTrailingZero(std::string& text) {
  if (!text.empty() && text.back() == '0')
    text.pop_back();
}
}  // namespace

std::string CurrenciesHelper::GetDigits(int index) {
  if (index < 0 || index >= static_cast<int>(kDigits.size()))
    return "";
  return kDigits[static_cast<std::size_t>(index)];
}

std::string CurrenciesHelper::Format(int value) {
  if (value < 1000)
    return std::to_string(value);
  float x = static_cast<float>(value);
  int steps = 0;
  while (x >= 1000.0f) {
    x /= 1000.0f;
    ++steps;
  }
  std::string text;
  // Cut rather than rounded, so 999999 gives 999K and not 1000K.
  if (x >= 100.0f) {
    text = std::to_string(static_cast<int>(std::floor(x)));
  } else if (x >= 10.0f) {
    text = fmt::format("{:.1f}", x);
    if (text.back() == '0')
      text.resize(text.size() - 2);
  } else {
    text = fmt::format("{:.2f}", x);
    DropTrailingZero(text);
    // A zero still here means both decimals were zero: 1000 goes from 1.00 to 1.0 to 1.
    if (text.back() == '0')
      text.resize(text.size() - 2);
  }
  return text + GetDigits(steps);
}

}  // namespace zorrel::economy
