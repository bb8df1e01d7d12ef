// A purchasable point of the world (zone, table, dispenser, upgrade point): the player pays its
// price into it a little at a time while standing on its pad, and it opens once paid in full.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace zorrel::scene {

class BasePoiObject : public engine::Component {
 public:
  // Bought: its saved state is Opened.
  virtual bool IsOpen() const = 0;
  virtual std::string PriceCurrencyType() const = 0;
  virtual int PriceAmount() const = 0;
  // Paid into it so far.
  virtual int PlacedCurrencyAmount() const = 0;
  // Nothing when open; else adds `amount` to what is placed.
  virtual void PlaceCurrency(int amount) = 0;
  // Nothing when open; else opens the point.
  virtual void OnPurchaseCompleted() = 0;
  virtual void OnPlayerEntered() {}
  virtual void OnPlayerExited() {}
};

}  // namespace zorrel::scene
