/*
 * Wires the consent buttons to their actions each time the panel is shown, and keeps the
 * subscriptions for as long as they are needed.
 */
#include "services/ads/GDPRPanel.h"

#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace zorrel::services {

namespace {
// The comma expression runs the registration during static initialisation and leaves true as the
// value.
const bool kGDPRPanelRegistered =
    (engine::ComponentRegistry::Global().Register<GDPRPanel>("GDPRPanel"), true);
}

void GDPRPanel::Show(std::string privacyLink, std::string termsOfUseLink,
                     std::function<void()> onAccept) {
  // Drops the listeners of an earlier Show, so that one click does not act twice.
  buttons_.clear();
  if (ui::Button* button = privacyButton.Get()) {
    buttons_.push_back(button->onClick.AddListener(
        [link = std::move(privacyLink)] { engine::Application::OpenURL(link); }));
  }
  if (ui::Button* button = termsOfUseButton.Get()) {
    buttons_.push_back(button->onClick.AddListener(
        [link = std::move(termsOfUseLink)] { engine::Application::OpenURL(link); }));
  }
  if (ui::Button* button = acceptButton.Get()) {
    buttons_.push_back(button->onClick.AddListener([this, onAccept = std::move(onAccept)] {
      // The panel hides before onAccept runs, so a second click finds it inactive and does not
      // give consent again.
      if (!gameObject().activeSelf())
        return;  // answered already
      Hide();
      if (onAccept)
        onAccept();
    }));
  }
  gameObject().SetActive(true);
}

void GDPRPanel::Hide() {
  gameObject().SetActive(false);
}

}  // namespace zorrel::services
