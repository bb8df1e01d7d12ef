// Money as the player reads it on pads, panels and buttons: 999, 1K, 1.5K, 12.3K, 123K, 1.23M.
#pragma once

#include <string>

namespace zorrel::economy {

class CurrenciesHelper {
 public:
  // The thousands suffix of step `index` ("" for a step outside 0 to 5).
  static std::string GetDigits(int index);
  static std::string Format(int value);
};

}  // namespace zorrel::economy
