// The "Customer" table: the animals that come to the clinic, each with its model, how high it
// stacks when carried, and what it pays when it leaves cured.
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::scene {

struct CustomerRecord {
  // Values 2 to 4 are not used; saved data and tables carry these numbers and names.
  enum class Type {
    Cat_01 = 0,
    Cat_02 = 1,
    Chinese_Dragon = 5,
    Cerberus = 6,
    Kirin = 7,
    Kitsune = 8,
    Pegasus = 9,
    Phoenix = 10,
    Leaviathan = 11,
    Cerberus_SO = 12,
    Kirin_SO = 13,
    Kitsune_SO = 14,
    Pegasus_SO = 15,
  };

  Type CustomerType = Type::Cat_01;
  std::string Model;
  float CarryingHeight = 0;
  std::string RewardType;
  int RewardAmount = 0;
};
ZORREL_REFLECT_ENUM(CustomerRecord::Type, Cat_01, Cat_02, Chinese_Dragon, Cerberus, Kirin, Kitsune,
                    Pegasus, Phoenix, Leaviathan, Cerberus_SO, Kirin_SO, Kitsune_SO, Pegasus_SO)
ZORREL_REFLECT_CLASS(CustomerRecord, (data::CsvHeaderKeyAttribute{"CustomerType"}), CustomerType,
                     Model, CarryingHeight, RewardType, RewardAmount)

struct CustomerBlueprint : data::GenericBlueprintReaderByRow<CustomerRecord::Type, CustomerRecord> {
};
ZORREL_REFLECT_CLASS(CustomerBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                         data::BlueprintReaderAttribute{"Customer"}))

}  // namespace zorrel::scene
