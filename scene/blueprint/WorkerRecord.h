// The "Worker" table: the nurses and helpers that can be hired, with their icon and model.
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

struct WorkerRecord {
  std::string Id;
  std::string Title;
  std::string Description;
  std::string Avatar;
  std::string ModelAssetPath;
};
ZORREL_REFLECT_CLASS(WorkerRecord, (data::CsvHeaderKeyAttribute{"Id"}), Id, Title, Description,
                     Avatar, ModelAssetPath)

struct WorkerBlueprint : data::GenericBlueprintReaderByRow<std::string, WorkerRecord> {};
ZORREL_REFLECT_CLASS(WorkerBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                       data::BlueprintReaderAttribute{"Worker"}))

}  // namespace zorrel::scene
