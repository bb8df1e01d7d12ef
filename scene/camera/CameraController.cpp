/*
 * Switches the scene's shots by priority: the rig's cameras are all lowered to 0, then the chosen
 * one is raised to 100. The running rig is kept in the current host's state; Start puts it there,
 * and the static calls look it up again each time and do nothing when there is none. The brain
 * stays disabled from set-up until SetMainTarget has given the shots a target, so earlier switches
 * only decide which shot will be live.
 */
#include "scene/camera/CameraController.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/reflection/ContainerUtils.h"
#include "platform/async/Waits.h"
#include "platform/di/SceneInjection.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "scene/blueprint/CameraRecord.h"

namespace zorrel::scene {

ZORREL_SCENE_INJECTED(CameraController)

namespace {

struct CameraRigState {
  engine::Ref<CameraController> rig;
};

CameraRigState& State() {
  return engine::Host::Current().Get<CameraRigState>();
}

[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<CameraController>(), true);

void LogMissingCase(CameraType cameraType) {
  engine::Debug::LogError(
      fmt::format("[CameraController] The rig has no {0} camera", CameraTypeName(cameraType)));
}

// A case may have no camera or have lost it; such a case is skipped.
void Raise(render::VirtualCamera* camera, int priority) {
  if (camera != nullptr)
    camera->priority = priority;
}

}  // namespace

void CameraController::Construct(CameraBlueprint& cameraBlueprint) {
  cameraBlueprint_ = &cameraBlueprint;
}

// Injects itself only when Construct has not run yet, because SetUp reads the blueprint to place
// the cameras.
void CameraController::Start() {
  if (cameraBlueprint_ == nullptr)
    core::ContainerUtils::GetCurrentContainer().Inject(*this);
  SetUp();
}

void CameraController::SetUp() {
  // Must come before EnableCamera below, which finds the rig through this state.
  State().rig = this;
  virtualCamerasLink_.clear();
  for (std::size_t i = 0; i < virtualCameras.size(); ++i) {
    VirtualCameraCase& cameraCase = virtualCameras[i];
    const std::string id{CameraTypeName(cameraCase.CameraType())};
    // A case without a row keeps the placement it has in the scene.
    if (cameraBlueprint_ != nullptr && cameraBlueprint_->ContainsKey(id))
      cameraCase.Initialise(cameraBlueprint_->GetDataById(id));
    // The first case of a type keeps the link. With Main at indexes 1 and 3, Main stays linked to
    // 1 and case 3 is logged; it is still lowered with the others but cannot be chosen by type.
    if (!virtualCamerasLink_.emplace(cameraCase.CameraType(), static_cast<int>(i)).second) {
      engine::Debug::LogError(
          fmt::format("[CameraController] A second {0} camera (case {1}) is ignored", id, i));
    }
  }
  if (render::CameraBrain* brain = GetComponent<render::CameraBrain>())
    brain->SetEnabled(false);
  EnableCamera(firstCamera);
}

void CameraController::OnDestroy() {
  CameraRigState& state = State();
  // Clears the entry only if it is still this rig, so a rig that has since taken its place stays
  // registered.
  if (state.rig.Get() == this)
    state.rig = nullptr;
}

int CameraController::IndexOf(CameraType cameraType) const {
  auto found = virtualCamerasLink_.find(cameraType);
  return found == virtualCamerasLink_.end() ? -1 : found->second;
}

void CameraController::LowerAll() {
  for (VirtualCameraCase& cameraCase : virtualCameras)
    Raise(cameraCase.VirtualCamera(), UNACTIVE_CAMERA_PRIORITY);
}

CameraController* CameraController::Current() {
  engine::Host* host = engine::Host::TryCurrent();
  return host == nullptr ? nullptr : host->Get<CameraRigState>().rig.Get();
}

void CameraController::EnableCamera(CameraType cameraType) {
  CameraController* rig = Current();
  if (rig == nullptr)
    return;
  VirtualCameraCase* active = ActiveVirtualCamera();
  if (active != nullptr && active->CameraType() == cameraType)
    return;
  // Checked before anything is lowered, so a type the rig lacks leaves the present shot live.
  const int index = rig->IndexOf(cameraType);
  if (index < 0) {
    LogMissingCase(cameraType);
    return;
  }
  rig->LowerAll();
  rig->activeVirtualCamera_ = index;
  Raise(rig->virtualCameras[index].VirtualCamera(), ACTIVE_CAMERA_PRIORITY);
}

async::Task<> CameraController::EnableCamera(CameraType cameraType,
                                             std::function<void()> onCompleted) {
  EnableCamera(cameraType);
  CameraController* rig = Current();
  if (rig == nullptr)
    co_return;
  int wait = DEFAULT_SWITCH_WAIT_MILLISECONDS;
  if (render::CameraBrain* brain = CameraBrain()) {
    // A blend lasts seconds and the wait is counted in milliseconds: 1.25 becomes 1250, and is
    // turned back into 1.25 seconds for the delay.
    if (const render::CameraBlend* blend = brain->ActiveBlend())
      wait = static_cast<int>(std::nearbyint(static_cast<double>(blend->duration) * 1000.0));
  }
  co_await async::Delay(static_cast<float>(wait) / 1000.0f, async::DelayType::Realtime,
                        rig->Lifetime());
  if (onCompleted)
    onCompleted();
}

void CameraController::SetMainTarget(engine::Transform* target) {
  CameraController* rig = Current();
  if (rig == nullptr)
    return;
  rig->mainTarget_ = target;
  render::CameraBrain* brain = CameraBrain();
  // The brain is off while the targets change and the rig jumps to the new position, and comes
  // back on last. A null target clears follow and look-at and leaves the rig where it stands.
  if (brain != nullptr)
    brain->SetEnabled(false);
  for (VirtualCameraCase& cameraCase : rig->virtualCameras) {
    if (render::VirtualCamera* camera = cameraCase.VirtualCamera()) {
      camera->follow = target;
      camera->lookAt = target;
    }
  }
  if (target != nullptr)
    rig->transform().SetPosition(target->position());
  if (brain != nullptr)
    brain->SetEnabled(true);
}

VirtualCameraCase* CameraController::GetCamera(CameraType cameraType) {
  CameraController* rig = Current();
  if (rig == nullptr)
    return nullptr;
  const int index = rig->IndexOf(cameraType);
  if (index < 0) {
    LogMissingCase(cameraType);
    return nullptr;
  }
  // Points into the rig's own list, so it must not be kept beyond the rig or a change of that
  // list.
  return &rig->virtualCameras[index];
}

void CameraController::EnableZoneCamera(render::VirtualCamera* cam) {
  CameraController* rig = Current();
  if (rig == nullptr)
    return;
  const int index = rig->IndexOf(CameraType::Zone);
  if (index < 0) {
    LogMissingCase(CameraType::Zone);
    return;
  }
  // Has to run before SetVirtualCam: the Zone case still holds the previous zone's camera here,
  // and once replaced that camera would keep priority 100. Unlike EnableCamera, this goes on when
  // Zone is already active, so one zone can follow another directly. With a null camera the Zone
  // case becomes active but no shot is raised.
  rig->LowerAll();
  if (cam != nullptr) {
    cam->follow = rig->mainTarget_;
    cam->lookAt = rig->mainTarget_;
  }
  rig->activeVirtualCamera_ = index;
  rig->virtualCameras[index].SetVirtualCam(cam);
  Raise(cam, ACTIVE_CAMERA_PRIORITY);
}

render::Camera* CameraController::MainCamera() {
  CameraController* rig = Current();
  return rig == nullptr ? nullptr : rig->GetComponent<render::Camera>();
}

engine::Transform* CameraController::MainTarget() {
  CameraController* rig = Current();
  return rig == nullptr ? nullptr : rig->mainTarget_.Get();
}

VirtualCameraCase* CameraController::ActiveVirtualCamera() {
  CameraController* rig = Current();
  if (rig == nullptr || rig->activeVirtualCamera_ < 0)
    return nullptr;
  return &rig->virtualCameras[rig->activeVirtualCamera_];
}

render::CameraBrain* CameraController::CameraBrain() {
  CameraController* rig = Current();
  return rig == nullptr ? nullptr : rig->GetComponent<render::CameraBrain>();
}

}  // namespace zorrel::scene
