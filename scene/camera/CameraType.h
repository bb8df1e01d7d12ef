// The shots of the game scene's camera rig: the opening shot, the shot that follows the player,
// the tutorial's shot and the one a zone puts live while the player is inside it.
#pragma once

#include <string_view>

#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

enum class CameraType { Start = 0, Main = 1, Tutorial = 2, Zone = 3 };
ZORREL_REFLECT_ENUM(CameraType, Start, Main, Tutorial, Zone)

// The type's name, which is also its row id in the "Camera" table.
constexpr std::string_view CameraTypeName(CameraType type) {
  switch (type) {
    case CameraType::Start:
      return "Start";
    case CameraType::Main:
      return "Main";
    case CameraType::Tutorial:
      return "Tutorial";
    case CameraType::Zone:
      return "Zone";
  }
  return "";
}

}  // namespace zorrel::scene
