// The "Sickness" table: what ails an animal, the item that cures it, how particular animals
// behave with it, and its particle.
#pragma once

#include <string>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/reflect/Reflect.h"
#include "scene/blueprint/BlueprintEnums.h"
#include "scene/blueprint/CustomerRecord.h"

namespace zorrel::scene {

// One row per sickness, keyed by the SicknessType column; a fresh record starts as Dirt.
struct SicknessRecord {
  // Pairs one animal type with the behaviours it shows under this sickness.
  struct AnimalBehaviourCase {
    CustomerRecord::Type AnimalRecordType = CustomerRecord::Type::Cat_01;
    std::string SicknessBehaviours;
  };

  // The type is written with its namespace because the field of the same name hides it inside the
  // struct.
  scene::SicknessType SicknessType = scene::SicknessType::Dirt;
  std::string RequiredItem;
  // Nested rows without a key type, so a lookup by animal has to compare each case's
  // AnimalRecordType.
  data::BlueprintByRow<AnimalBehaviourCase> SicknessBehavioursOverride;
  std::string SicknessParticleObject;
};

using AnimalBehaviourCase = SicknessRecord::AnimalBehaviourCase;
// Uses the alias above, since the struct itself is nested in SicknessRecord.
ZORREL_REFLECT(AnimalBehaviourCase, AnimalRecordType, SicknessBehaviours)
ZORREL_REFLECT_CLASS(SicknessRecord, (data::CsvHeaderKeyAttribute{"SicknessType"}), SicknessType,
                     RequiredItem, SicknessBehavioursOverride, SicknessParticleObject)

struct SicknessBlueprint : data::GenericBlueprintReaderByRow<SicknessType, SicknessRecord> {};
ZORREL_REFLECT_CLASS(SicknessBlueprint, (reflect::Interfaces<data::IGenericBlueprintReader>,
                                         data::BlueprintReaderAttribute{"Sickness"}))

}  // namespace zorrel::scene
