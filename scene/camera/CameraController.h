// The camera rig of the game scene. Here only what the player asks of it: the main camera, whose
// directions steer the joystick. The rig itself arrives with the level's cameras.
#pragma once

namespace zorrel::render {
class Camera;
}

namespace zorrel::scene {

class CameraController {
 public:
  static render::Camera* MainCamera();
};

}  // namespace zorrel::scene
