// Table classes for the tests of the blueprint sources: two packaged tables, one for the server
// only, one that always comes from the cloud and one that forgot its attribute.
#pragma once

#include <string>

#include "platform/di/Container.h"
#include "platform/reflect/Reflect.h"

#include "data/blueprint/BlueprintSourceType.h"
#include "data/blueprint/GenericBlueprintReader.h"

namespace zorrel::data {

struct SampleLevelRecord {
  int Level = 0;
  std::string SceneName;
  int TargetMoney = 0;
};
ZORREL_REFLECT(SampleLevelRecord, Level, SceneName, TargetMoney)

struct SampleItemRecord {
  std::string ItemType;
  int Price = 0;
};
ZORREL_REFLECT(SampleItemRecord, ItemType, Price)

struct SampleLevelTable : GenericBlueprintReaderByRow<int, SampleLevelRecord> {};
ZORREL_REFLECT_CLASS(SampleLevelTable, (reflect::Interfaces<IGenericBlueprintReader>,
                                        BlueprintReaderAttribute{"Levels"}))

struct SampleItemTable : GenericBlueprintReaderByRow<std::string, SampleItemRecord> {};
ZORREL_REFLECT_CLASS(SampleItemTable, (reflect::Interfaces<IGenericBlueprintReader>,
                                       BlueprintReaderAttribute{"Items"}))

struct SampleServerTable : GenericBlueprintReaderByRow<std::string, SampleItemRecord> {};
ZORREL_REFLECT_CLASS(SampleServerTable, (reflect::Interfaces<IGenericBlueprintReader>,
                                         BlueprintReaderAttribute{"Payouts", 0, 1}))

struct SampleOfferTable : GenericBlueprintReaderByRow<std::string, SampleItemRecord> {};
ZORREL_REFLECT_CLASS(SampleOfferTable,
                     (reflect::Interfaces<IGenericBlueprintReader>,
                      BlueprintReaderAttribute{"Offers",
                                               static_cast<int>(BlueprintSourceType::Cloud)}))

struct SampleUnmarkedTable : GenericBlueprintReaderByRow<std::string, SampleItemRecord> {};
ZORREL_REFLECT_CLASS(SampleUnmarkedTable, (reflect::Interfaces<IGenericBlueprintReader>))

// Binds the tables above as an installer binds every table: under themselves and their
// interfaces. Only these: a test program that links the whole game has the game's tables too.
inline void BindSampleTables(di::Container& container) {
  for (const reflect::TypeInfo* type :
       reflect::GetAllDerivedTypes<IGenericBlueprintReader>(false)) {
    if (type->FullName().starts_with("zorrel.data.Sample"))
      container.BindType(*type,
                         {.self = true, .interfaces = true, .single = false, .eager = false});
  }
}

}  // namespace zorrel::data
