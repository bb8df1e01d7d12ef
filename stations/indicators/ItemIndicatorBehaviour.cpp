#include "stations/indicators/ItemIndicatorBehaviour.h"

#include "platform/engine/ComponentRegistry.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool registered =
    (engine::ComponentRegistry::Global().Register<ItemIndicatorBehaviour>("ItemIndicatorBehaviour"),
     true);
}  // namespace

void ItemIndicatorBehaviour::Initialise(render::SpritePtr icon) {
  icon_ = std::move(icon);
  if (ui::Image* image = iconImage.Get())
    image->sprite = icon_;
}

}  // namespace zorrel::stations
