#include "platform/storage/SetAside.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include <fmt/format.h>

#include "platform/storage/PreferenceStore.h"

namespace zorrel::storage {

namespace {

// Where a copy stands among the copies of its base: by counter, then by time. A copy named
// before counters were added ("...-20261226T225033Z") counts as 0, older than any with one.
struct Age {
  std::uint64_t counter;
  std::string_view stamp;
  auto operator<=>(const Age&) const = default;
};

bool IsStamp(std::string_view text) {
  // "20261226T225033Z", as NameStamp writes it.
  if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z')
    return false;
  for (std::size_t i = 0; i < 15; ++i) {
    if (i != 8 && (text[i] < '0' || text[i] > '9'))
      return false;
  }
  return true;
}

// The age of `name` when it is a copy of `base`.
std::optional<Age> AgeOf(std::string_view base, std::string_view name) {
  if (!name.starts_with(base))
    return std::nullopt;
  name.remove_prefix(base.size());
  if (name.size() < 16 || !IsStamp(name.substr(0, 16)))
    return std::nullopt;
  Age age{0, name.substr(0, 16)};
  std::string_view rest = name.substr(16);
  if (rest.empty())
    return age;
  if (rest.size() < 2 || rest[0] != '-')
    return std::nullopt;
  rest.remove_prefix(1);
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), age.counter);
  if (error != std::errc() || end != rest.data() + rest.size())
    return std::nullopt;
  return age;
}

}  // namespace

SetAsidePlan PlanSetAside(std::string_view base, std::chrono::system_clock::time_point now,
                          std::span<const std::string> taken, std::size_t keep) {
  std::vector<std::pair<Age, const std::string*>> copies;
  for (const std::string& name : taken) {
    if (const std::optional<Age> age = AgeOf(base, name))
      copies.emplace_back(*age, &name);
  }
  std::sort(copies.begin(), copies.end());
  const std::uint64_t counter = copies.empty() ? 1 : copies.back().first.counter + 1;
  SetAsidePlan plan;
  plan.name = fmt::format("{}{}-{}", base, NameStamp(now), counter);
  const std::size_t kept = keep == 0 ? 0 : keep - 1;
  for (std::size_t i = 0; i + kept < copies.size(); ++i)
    plan.surplus.push_back(*copies[i].second);
  return plan;
}

}  // namespace zorrel::storage
