#include "scene/camera/CameraController.h"

#include "platform/render/Camera.h"

namespace zorrel::scene {

render::Camera* CameraController::MainCamera() {
  return render::Camera::main();
}

}  // namespace zorrel::scene
