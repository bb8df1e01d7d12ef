// A sequence that writes down what its traversals do (open, each advance, end, release), so the
// tests can see laziness, re-reading and the order in which cursors are let go.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/collections/Sequence.h"

namespace zorrel::core::testing {

struct Journal {
  std::vector<std::string> events;
};

// Writes "release" when the traversal is let go (the generator destroyed), which may be later
// than the end of its walk. A parameter of the walk lives until then; moved-from copies are quiet.
class ReleaseNote {
 public:
  ReleaseNote(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  ReleaseNote(ReleaseNote&& other) noexcept
      : journal_(std::exchange(other.journal_, nullptr)), name_(std::move(other.name_)) {}
  ~ReleaseNote() {
    if (journal_ != nullptr)
      journal_->events.push_back("release " + name_);
  }

 private:
  Journal* journal_;
  std::string name_;
};

inline Generator<int> RecordedWalk(Journal* journal, std::string name, std::vector<int> items,
                                   ReleaseNote) {
  journal->events.push_back("open " + name);
  for (int item : items) {
    journal->events.push_back("next " + name);
    co_yield item;
  }
  journal->events.push_back("end " + name);
}

inline Sequence<int> Recorded(Journal& journal, std::string name, std::vector<int> items) {
  return Sequence<int>([&journal, name, items] {
    return RecordedWalk(&journal, name, items, ReleaseNote(&journal, name));
  });
}

template <class Range>
auto Collect(const Range& range) {
  std::vector<ElementOf<Range>> items;
  for (const auto& item : range)
    items.push_back(item);
  return items;
}

// The first `count` elements, for sequences without end.
template <class Range>
auto Take(const Range& range, int count) {
  std::vector<ElementOf<Range>> items;
  for (auto it = range.begin(); count-- > 0 && it != range.end(); ++it)
    items.push_back(*it);
  return items;
}

}  // namespace zorrel::core::testing
