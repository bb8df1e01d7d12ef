// The "Camera" table: where the rig's cameras stand and look, by camera type name ("Start",
// "Main", "Tutorial", "Zone") and by zone index of a level ("0", "1", ...).
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

struct CameraRecord {
  std::string Id;
  float PositionX = 0;
  float PositionY = 0;
  float PositionZ = 0;
  float RotationX = 0;
  float RotationY = 0;
  float RotationZ = 0;
  float LensFOV = 0;
  float FollowOffsetX = 0;
  float FollowOffsetY = 0;
  float FollowOffsetZ = 0;
};
ZORREL_REFLECT_CLASS(CameraRecord, (data::CsvHeaderKeyAttribute{"Id"}), Id, PositionX, PositionY,
                     PositionZ, RotationX, RotationY, RotationZ, LensFOV, FollowOffsetX,
                     FollowOffsetY, FollowOffsetZ)

struct CameraBlueprint : data::GenericBlueprintReaderByRow<std::string, CameraRecord> {};
ZORREL_REFLECT_CLASS(CameraBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                       data::BlueprintReaderAttribute{"Camera"}))

}  // namespace zorrel::scene
