// One shot of the camera rig: the virtual camera that shows it, the kind of shot it is, and the
// shake it may be given. The rig's scene document lists the cases with their cameras.
#pragma once

#include <memory>

#include "core/tween/TweenCase.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/Ref.h"
#include "platform/render/VirtualCamera.h"
#include "scene/camera/CameraType.h"

namespace zorrel::scene {

struct CameraRecord;

class VirtualCameraCase {
 public:
  VirtualCameraCase() = default;
  VirtualCameraCase(scene::CameraType type, render::VirtualCamera* camera)
      : cameraType(type), virtualCamera(camera) {}

  // Places the camera where the "Camera" row says: position, rotation (degrees), lens and
  // follow offset.
  void Initialise(const CameraRecord& cameraRecord);
  void SetVirtualCam(render::VirtualCamera* newCam) { virtualCamera = newCam; }
  // Raises the noise from 0 to `gain` over `fadeInTime`, holds it `duration`, lowers it to 0
  // over `fadeOutTime` (seconds of game time); a running shake is killed first.
  void Shake(float fadeInTime, float fadeOutTime, float duration, float gain);

  scene::CameraType CameraType() const { return cameraType; }
  // Null when the case has no camera or its camera is gone.
  render::VirtualCamera* VirtualCamera() const { return virtualCamera.Get(); }
  const core::TweenCasePtr& ShakeTweenCase() const { return *shakeTweenCase; }

  scene::CameraType cameraType = scene::CameraType::Start;
  engine::Ref<render::VirtualCamera> virtualCamera;

 private:
  std::shared_ptr<core::TweenCasePtr> shakeTweenCase = std::make_shared<core::TweenCasePtr>();
};

}  // namespace zorrel::scene

namespace zorrel::engine {

// A case in a scene document: { "cameraType": "Main", "virtualCamera": { "ref": "Path" } }.
template <>
struct FieldValue<scene::VirtualCameraCase> {
  static void Read(const serial::Json& j, scene::VirtualCameraCase& out, FieldContext& context) {
    if (!j.is_object())
      context.Fail("a camera case is an object with \"cameraType\" and \"virtualCamera\"");
    if (auto type = j.find("cameraType"); type != j.end())
      FieldValue<scene::CameraType>::Read(*type, out.cameraType, context);
    if (auto camera = j.find("virtualCamera"); camera != j.end())
      FieldValue<Ref<render::VirtualCamera>>::Read(*camera, out.virtualCamera, context);
  }
  static void Copy(const scene::VirtualCameraCase& from, scene::VirtualCameraCase& to,
                   const CloneMap& map) {
    to.cameraType = from.cameraType;
    to.virtualCamera = map.Remap(from.virtualCamera);
  }
};

}  // namespace zorrel::engine
