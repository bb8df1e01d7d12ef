/*
 * Saves an installment's progress as JSON, restores it and formats it for display. Write and Read
 * are registered together as the type's converter, so their member names must agree. Read fails
 * without a cost, but without a remainder it takes the whole cost as owed.
 */
#include "economy/transactions/PaymentProgress.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace zorrel::economy {

// A remainder below zero shows more paid than the cost: a cost of 100 with -5 remaining gives
// "105/100".
std::string PaymentProgress::ToValueString() const {
  // fmt writes the shortest text that reads back as the same float: 30 as "30", 2.5 as "2.5".
  return fmt::format("{}/{}", costRecord_.CostAmount - remainingAmount_, costRecord_.CostAmount);
}

serial::Json PaymentProgress::Write(const PaymentProgress& progress,
                                    serial::WriteContext& context) {
  serial::Json json = serial::Json::object();
  context.PushMember("CostRecord");
  json["CostRecord"] = serial::ToJson(progress.costRecord_, context);
  context.Pop();
  json["RemainingAmount"] = progress.remainingAmount_;
  json["IsCompleted"] = progress.IsCompleted();
  return json;
}

void PaymentProgress::Read(const serial::Json& json, PaymentProgress& progress,
                           serial::ReadContext& context) {
  if (!json.is_object())
    context.Fail("a payment progress is not an object");
  auto cost = json.find("CostRecord");
  if (cost == json.end())
    context.Fail("a payment progress has no \"CostRecord\"");
  economy::CostRecord costRecord;
  context.PushMember("CostRecord");
  serial::FromJson(*cost, costRecord, context);
  context.Pop();
  // Starting from the whole cost means that every early return below leaves the full amount owed.
  progress = PaymentProgress(costRecord);

  auto remaining = json.find("RemainingAmount");
  if (remaining == json.end())
    return;
  if (remaining->is_number()) {
    const double value = remaining->get<double>();
    // With a cost of 100, a stored 70 or -5 is taken, while 120 is ignored and 100 stays owed. The
    // lower bound keeps the cast to float within range.
    if (std::isfinite(value) && value <= costRecord.CostAmount &&
        value >= -std::numeric_limits<float>::max()) {
      progress.remainingAmount_ = static_cast<float>(value);
    }
    return;
  }
  // Not-a-number and the infinities are stored as null or as these texts: the whole cost is owed.
  if (remaining->is_null())
    return;
  if (remaining->is_string()) {
    const std::string& text = remaining->get_ref<const std::string&>();
    if (text == "NaN" || text == "Infinity" || text == "-Infinity")
      return;
  }
  context.PushMember("RemainingAmount");
  context.Fail("expected a number, got " + remaining->dump());
}

}  // namespace zorrel::economy
