/*
 * Fills in one icon-and-count line and switches its object on or off. Count updates run through
 * countFormat into textBuffer_ and on to the label, while a missing label or image is skipped.
 */
#include "stations/indicators/ItemIndicatorView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "stations/indicators/IndicatorText.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<ItemIndicatorView>("ItemIndicatorView"), true);
}  // namespace

void ItemIndicatorView::Initialise(render::SpritePtr sprite, int count, int max) {
  UpdateSprite(std::move(sprite));
  UpdateCount(count, max);
  Enable();
}

void ItemIndicatorView::UpdateCount(int count, int max) {
  // Stored first because the one-argument form reads maxCount: with 2 and 3 the default format
  // gives "2/3".
  maxCount = max;
  UpdateCount(count);
}

void ItemIndicatorView::UpdateCount(int count) {
  FormatTextInto(textBuffer_, "ItemIndicatorView", countFormat, count, maxCount);
  UpdateText(textBuffer_);
}

void ItemIndicatorView::UpdateText(std::string_view text) {
  if (ui::Text* label = countText.Get())
    SetLabel(*label, text);
}

void ItemIndicatorView::UpdateSprite(render::SpritePtr sprite) {
  if (ui::Image* image = iconImage.Get())
    image->sprite = std::move(sprite);
}

void ItemIndicatorView::Enable() {
  gameObject().SetActive(true);
}

void ItemIndicatorView::Disable() {
  // maxCount is kept, so the default format leaves "0/3" after a maximum of 3.
  UpdateCount(0);
  gameObject().SetActive(false);
}

}  // namespace zorrel::stations
