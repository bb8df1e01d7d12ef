// The consent panel: a privacy-policy link, a terms-of-use link, each opening its page in the
// system browser, and the accept button that gives the player's consent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Selectable.h"

namespace zorrel::services {

class GDPRPanel final : public engine::Component {
 public:
  engine::Ref<ui::Button> privacyButton;
  engine::Ref<ui::Button> termsOfUseButton;
  engine::Ref<ui::Button> acceptButton;

  // Shows the panel with its links; `onAccept` runs once, on the accept button.
  void Show(std::string privacyLink, std::string termsOfUseLink, std::function<void()> onAccept);
  void Hide();

 protected:
  void OnDestroy() override { buttons_.clear(); }

 private:
  std::vector<Subscription> buttons_;
};
ZORREL_REFLECT(GDPRPanel, privacyButton, termsOfUseButton, acceptButton)

}  // namespace zorrel::services
