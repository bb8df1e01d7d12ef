/*
 * Makes the consent panel from its template, keeps it across scene loads and waits for the accept
 * button. Accepting stores the consent and completes the task, in that order, so start-up does not
 * go on without it.
 */
#include "services/ads/GDPRLoadingTask.h"

#include <utility>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneDocuments.h"
#include "services/ads/AdsManager.h"
#include "services/ads/GDPRPanel.h"

namespace zorrel::services {

GDPRLoadingTask::GDPRLoadingTask(std::string panelTemplate, std::string privacyLink,
                                 std::string termsOfUseLink)
    : panelTemplate(std::move(panelTemplate)),
      privacyLink(std::move(privacyLink)),
      termsOfUseLink(std::move(termsOfUseLink)) {}

// Defined here because the header only forward-declares the panel's GameObject.
GDPRLoadingTask::~GDPRLoadingTask() = default;

void GDPRLoadingTask::Activate() {
  core::LoadingTask::Activate();
  // Stays null both when the template can't be made and when the copy has no GDPRPanel, so one
  // branch below handles the two cases.
  GDPRPanel* panel = nullptr;
  try {
    engine::GameObject& copy = engine::SceneDocuments::Current().InstantiateTemplate(panelTemplate);
    engine::Object::DontDestroyOnLoad(&copy);
    panelObject = engine::Ref<engine::GameObject>(&copy);
    panel = copy.GetComponent<GDPRPanel>();
  } catch (const engine::SceneDocumentError& e) {
    engine::Debug::LogError(fmt::format("[AdsManager]: Consent panel '{0}' can't be made: {1}",
                                        panelTemplate, e.what()));
  }
  if (panel == nullptr) {
    // Without a panel nobody can answer: the game goes on without ads rather than hang here.
    engine::Debug::LogError("[AdsManager]: No consent panel; ads stay off until consent is given");
    CompleteTask();
    return;
  }
  // The panel's button keeps a pointer to this task, so the task must live as long as the button
  // can be pressed.
  panel->Show(privacyLink, termsOfUseLink, [this] { OnAccepted(); });
}

void GDPRLoadingTask::OnAccepted() {
  if (isFinished)
    return;
  AdsManager::SetGDPR(true);
  CompleteTask();
}

}  // namespace zorrel::services
