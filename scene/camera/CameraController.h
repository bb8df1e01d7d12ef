// The game scene's camera rig, on the main camera: one virtual camera per kind of shot, placed
// from the "Camera" table, exactly one of them live at a time by priority. It points every shot
// at the player once the player is spawned, lets a zone put its own shot live while the player
// is inside, and offers the tutorial a timed switch. Its class-wide calls act on the rig of the
// running game scene and answer none once that rig is gone.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Inject.h"
#include "platform/engine/Component.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "scene/camera/CameraType.h"
#include "scene/camera/VirtualCameraCase.h"

namespace zorrel::engine {
class Transform;
}
namespace zorrel::render {
class Camera;
class CameraBrain;
class VirtualCamera;
}  // namespace zorrel::render

namespace zorrel::scene {

struct CameraBlueprint;

class CameraController final : public engine::Component {
 public:
  static constexpr int kExecutionOrder = 100;
  static constexpr int ACTIVE_CAMERA_PRIORITY = 100;
  static constexpr int UNACTIVE_CAMERA_PRIORITY = 0;
  // The wait of a timed switch when no blend runs.
  static constexpr int DEFAULT_SWITCH_WAIT_MILLISECONDS = 3000;

  // Configured in the scene.
  CameraType firstCamera = CameraType::Start;
  std::vector<VirtualCameraCase> virtualCameras;

  void Construct(CameraBlueprint& cameraBlueprint);
  using InjectMembers = di::Members<&CameraController::Construct>;

  // Makes the case of that type live (nothing when it already is).
  static void EnableCamera(CameraType cameraType);
  // The same, then waits for the brain's blend (3000 ms when none runs) in real time and calls
  // `onCompleted`; the wait ends without a call when the rig goes.
  static async::Task<> EnableCamera(CameraType cameraType, std::function<void()> onCompleted);
  // Every shot follows and looks at `target`; the brain starts moving the main camera.
  static void SetMainTarget(engine::Transform* target);
  // The case of that type, or null (logged) when the rig has none.
  static VirtualCameraCase* GetCamera(CameraType cameraType);
  // Puts a zone's own camera live in the place of the Zone case.
  static void EnableZoneCamera(render::VirtualCamera* cam);

  static CameraController* Current();
  static render::Camera* MainCamera();
  static engine::Transform* MainTarget();
  static VirtualCameraCase* ActiveVirtualCamera();
  static render::CameraBrain* CameraBrain();

  void Start() override;
  void OnDestroy() override;

 private:
  void SetUp();
  int IndexOf(CameraType cameraType) const;
  void LowerAll();

  CameraBlueprint* cameraBlueprint_ = nullptr;
  std::map<CameraType, int> virtualCamerasLink_;
  int activeVirtualCamera_ = -1;
  engine::Ref<engine::Transform> mainTarget_;
};
ZORREL_REFLECT(CameraController, firstCamera, (virtualCameras, reflect::NotSaved{}))

}  // namespace zorrel::scene
