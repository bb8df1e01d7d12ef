// A cursor on a container or sequence that moves the way the helpers' walks expect: opened on
// the first MoveNext, then advanced one element per call, answering false from its end on, as
// often as it is asked.
#pragma once

#include <optional>
#include <ranges>

namespace zorrel::core::detail {

template <class Range>
class Cursor {
 public:
  explicit Cursor(const Range& source) : source_(&source) {}

  bool MoveNext() {
    if (ended_)
      return false;
    if (!it_) {
      it_.emplace(std::ranges::begin(*source_));
    } else {
      ++*it_;
    }
    ended_ = *it_ == std::ranges::end(*source_);
    return !ended_;
  }
  decltype(auto) Current() const { return **it_; }
  // Lets go of the source's traversal now rather than when the cursor is destroyed.
  void Release() {
    it_.reset();
    ended_ = true;
  }

 private:
  const Range* source_;
  std::optional<std::ranges::iterator_t<const Range>> it_;
  bool ended_ = false;
};

}  // namespace zorrel::core::detail
