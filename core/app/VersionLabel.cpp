/*
 * Start looks up the text component on its own object, tolerates its absence, and deactivates the
 * object either way.
 */
#include "core/app/VersionLabel.h"

#include "core/app/GameVersion.h"
#include "platform/engine/GameObject.h"

namespace zorrel::core {

void VersionLabel::Start() {
  gameInfoText = GetComponent<ui::Text>();
  if (gameInfoText != nullptr)
    gameInfoText->SetText(GameVersion::FullInfo);
  gameObject().SetActive(false);
}

}  // namespace zorrel::core
