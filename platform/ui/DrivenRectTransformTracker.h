// Which properties of which rectangles a layout component drives. It changes nothing at run
// time; an editor reads it to show those properties as not editable by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {

enum class DrivenTransformProperties : std::uint32_t {
  None = 0,
  SizeDeltaX = 1u << 0,
  SizeDeltaY = 1u << 1,
};

class DrivenRectTransformTracker {
 public:
  void Add(const engine::Component& driver, RectTransform& rect,
           DrivenTransformProperties properties) {
    for (Entry& entry : entries_) {
      if (entry.driver == &driver && entry.rect == &rect) {
        entry.properties |= static_cast<std::uint32_t>(properties);
        return;
      }
    }
    entries_.push_back(
        {&driver, engine::Ref<RectTransform>(&rect), static_cast<std::uint32_t>(properties)});
  }
  void Clear() { entries_.clear(); }
  bool Drives(const RectTransform& rect, DrivenTransformProperties properties) const {
    for (const Entry& entry : entries_) {
      if (entry.rect == &rect)
        return (entry.properties & static_cast<std::uint32_t>(properties)) != 0;
    }
    return false;
  }

 private:
  struct Entry {
    const engine::Component* driver;
    engine::Ref<RectTransform> rect;
    std::uint32_t properties;
  };
  std::vector<Entry> entries_;
};

}  // namespace zorrel::ui
