// Copies of saved data that could not be read, kept beside what they came from under names of
// their own ("prefs.json.corrupt-20261226T225033Z-3", "LD-WalletData.unreadable-...-1"), so a
// newer build or a person can still recover them. Each name is new even within one second, and
// only the newest few copies of one file or record are kept: repeated bad starts do not pile
// them up without end.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorrel::storage {

// The copies of one file or record that are kept, the one being set aside included.
inline constexpr std::size_t kKeptSetAsides = 3;

struct SetAsidePlan {
  std::string name;  // the new copy's name
  // Copies already set aside that fall past the bound once the new one is kept, oldest first;
  // removed only after the new copy is safe.
  std::vector<std::string> surplus;
};

// Names the next copy of `base` (the start that every copy's name shares, such as
// "LD-WalletData.unreadable-"): the time, then a counter one past the highest that any copy in
// `taken` carries, so it is unique and the newest. `taken` holds the names already used where
// the copies are kept; names that are not copies of `base` are never counted or removed.
SetAsidePlan PlanSetAside(std::string_view base, std::chrono::system_clock::time_point now,
                          std::span<const std::string> taken, std::size_t keep = kKeptSetAsides);

}  // namespace zorrel::storage
