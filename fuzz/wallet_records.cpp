// Feeds arbitrary text to the economy's saved records: the part before the first line break as
// a stored WalletData, the rest as a record holding lists of payment progresses. Then the
// wallet's load step runs on what was read. Bad text may fail a read with an error; it must
// never crash, and after the load no balance is below 0 and no progress owes more than its
// cost.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/transactions/PaymentProgress.h"
#include "platform/engine/Debug.h"
#include "tests/economy/EconomyFixture.h"

namespace zorrel::economy::fuzzing {

struct ProgressRecord {
  std::vector<PaymentProgress> Progresses;
  std::vector<std::vector<PaymentProgress>> Nested;
};
ZORREL_REFLECT(ProgressRecord, Progresses, Nested)

void CheckProgress(const PaymentProgress& progress) {
  const float cost = progress.CostRecord().CostAmount;
  if (std::isfinite(cost) &&
      (!std::isfinite(progress.RemainingAmount()) || progress.RemainingAmount() > cost))
    std::abort();
}

}  // namespace zorrel::economy::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorrel;
  static const bool quiet = [] {
    engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find('\n');
  const std::string_view walletText = text.substr(0, split);
  const std::string_view progressText =
      split == std::string_view::npos ? std::string_view() : text.substr(split + 1);

  auto wallet = std::make_shared<economy::WalletData>();
  try {
    serial::FromJson(serial::ParseJson(walletText), *wallet);
  } catch (const std::exception&) {
    wallet = std::make_shared<economy::WalletData>();
  }
  economy::testing::Economy economy(economy::testing::kResourceCsv, wallet);
  for (const auto& [id, currency] : economy.wallet.GetAllBalances()) {
    if (currency.Value() < 0 || id == "money")
      std::abort();
  }
  economy.wallet.Add("Coin", 5);

  try {
    economy::fuzzing::ProgressRecord record;
    serial::FromJson(serial::ParseJson(progressText), record);
    for (const auto& progress : record.Progresses)
      economy::fuzzing::CheckProgress(progress);
    for (const auto& list : record.Nested) {
      for (const auto& progress : list)
        economy::fuzzing::CheckProgress(progress);
    }
  } catch (const std::exception&) {
  }
  return 0;
}
