// The failures of a purchase, carried by the awaited task.
#pragma once

#include <stdexcept>
#include <string>

namespace zorrel::economy {

// Not enough of what a cost asks for ("Payment service Currency: not enough Coin").
class InsufficientAssetException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No service pays costs of that kind ("Payment service Ads is not available").
class PaymentServiceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zorrel::economy
