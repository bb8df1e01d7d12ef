// The build's version on a text label. It writes the version, then hides itself: the version is
// kept in the scene for support, not shown to the player.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace zorrel::core {

class VersionLabel final : public engine::Component {
 public:
  ui::Text* gameInfoText = nullptr;

  void Start() override;
};

inline const bool kVersionLabelRegistered =
    (engine::ComponentRegistry::Global().Register<VersionLabel>("VersionLabel"), true);

}  // namespace zorrel::core
