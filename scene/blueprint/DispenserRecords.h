// The "AutoFillDispenser" and "Crafter" tables: machines that produce items on their own, and
// crafters that turn input items into output items, with their workers and upgrades.
#pragma once

#include <string>
#include <vector>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/LevelRecord.h"

namespace zorrel::scene {

// Shared by both tables of this header, so a change to its columns affects automatic dispensers
// and crafters alike.
struct OutputRecord {
  std::string OutputItemType;
  int OutputAmount = 0;
};
// The item type is the key column, and each item carries its own amount.
ZORREL_REFLECT_CLASS(OutputRecord, (data::CsvHeaderKeyAttribute{"OutputItemType"}), OutputItemType,
                     OutputAmount)

struct InputRecord {
  std::string InputItemType;
  int InputAmount = 0;
};
ZORREL_REFLECT_CLASS(InputRecord, (data::CsvHeaderKeyAttribute{"InputItemType"}), InputItemType,
                     InputAmount)

struct AutoFillDispenserRecord {
  std::string Id;
  std::string Icon;
  // A list, so one machine can produce several kinds of item.
  data::BlueprintByRow<OutputRecord> Outputs;
  float DelayBetweenOutputs = 0;
  float ProductionSpeed = 0;
  // A separate figure from MaxOutputCapacity, which crafters also have; this one exists for
  // automatic dispensers alone.
  int OutputCapacityLeftToProduce = 0;
  int MaxOutputCapacity = 0;
};
ZORREL_REFLECT_CLASS(AutoFillDispenserRecord, (data::CsvHeaderKeyAttribute{"Id"}), Id, Icon,
                     Outputs, DelayBetweenOutputs, ProductionSpeed, OutputCapacityLeftToProduce,
                     MaxOutputCapacity)

struct AutoFillDispenserBlueprint
    : data::GenericBlueprintReaderByRow<std::string, AutoFillDispenserRecord> {};
// The table's name has no "Record" or "Blueprint" suffix; it must match the string given here.
ZORREL_REFLECT_CLASS(AutoFillDispenserBlueprint,
                     (reflect::Interfaces<data::IGenericBlueprintReader>,
                      data::BlueprintReaderAttribute{"AutoFillDispenser"}))

struct CrafterRecord {
  std::string Id;
  std::string Icon;
  // What sets a crafter apart from an automatic dispenser: it lists the items it consumes, with an
  // amount for each.
  data::BlueprintByRow<InputRecord> Inputs;
  data::BlueprintByRow<OutputRecord> Outputs;
  float DelayBetweenOutputs = 0;
  float ProductionSpeed = 0;
  int MaxOutputCapacity = 0;
  // Uses the same worker row as a zone does, so these workers are also priced in the loaded
  // level's soft currency.
  data::BlueprintByRow<HireWorkerRecord> Workers;
  // Plain strings, not nested rows: no price or stat for an upgrade is stored in this record.
  std::vector<std::string> Upgrades;
};
ZORREL_REFLECT_CLASS(CrafterRecord, (data::CsvHeaderKeyAttribute{"Id"}), Id, Icon, Inputs, Outputs,
                     DelayBetweenOutputs, ProductionSpeed, MaxOutputCapacity, Workers, Upgrades)

struct CrafterBlueprint : data::GenericBlueprintReaderByRow<std::string, CrafterRecord> {};
ZORREL_REFLECT_CLASS(CrafterBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                        data::BlueprintReaderAttribute{"Crafter"}))

}  // namespace zorrel::scene
