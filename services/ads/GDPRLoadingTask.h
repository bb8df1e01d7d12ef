// The consent step of start-up: it shows the consent panel and holds the loading screen until
// the player accepts; the ad modules start only then. The panel stays with the run, so a scene
// load behind it does not take it away.
#pragma once

#include <string>

#include "core/startup/LoadingTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace zorrel::engine {
class GameObject;
}

namespace zorrel::services {

class GDPRLoadingTask final : public core::LoadingTask {
 public:
  GDPRLoadingTask(std::string panelTemplate, std::string privacyLink, std::string termsOfUseLink);
  ~GDPRLoadingTask() override;
  void Activate() override;

 private:
  void OnAccepted();

  std::string panelTemplate;
  std::string privacyLink;
  std::string termsOfUseLink;
  engine::Ref<engine::GameObject> panelObject;
};

}  // namespace zorrel::services
