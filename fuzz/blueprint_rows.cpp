// Feeds arbitrary text to the blueprint table readers: a keyed table with continuation rows,
// collections two levels deep, a nested record with its own collection, cells of every common
// kind, and a parameter sheet. Bad text may fail a read with an error; it must never crash,
// leak or hang, and the table must hold only whole records afterwards.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/blueprint/GenericBlueprintReader.h"
#include "platform/engine/Debug.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::data::fuzzing {

enum class Kind { Supplier, Crafter, AutoFillSupplier };
ZORREL_REFLECT_ENUM(Kind, Supplier, Crafter, AutoFillSupplier)

struct SlotRecord {
  int Slot = 0;
  std::optional<float> Weight;
};
ZORREL_REFLECT(SlotRecord, Slot, Weight)

struct ZoneRecord {
  int ZoneId = 0;
  std::vector<std::string> Items;
  BlueprintByRow<SlotRecord> Slots;
};
ZORREL_REFLECT(ZoneRecord, ZoneId, Items, Slots)

struct EffectRecord {
  std::string EffectId;
  BlueprintByRow<Kind, SlotRecord> ByKind;
};
ZORREL_REFLECT(EffectRecord, EffectId, ByKind)

struct LevelRecord {
  int Level = 0;
  double Speed = 0;
  bool Open = false;
  Kind Type = Kind::Supplier;
  std::map<Kind, int> Costs;
  cell::DateTime Start{};
  BlueprintByRow<int, ZoneRecord> Zones;
  std::optional<EffectRecord> Effect;
};
ZORREL_REFLECT(LevelRecord, Level, Speed, Open, Type, Costs, Start, Zones,
               (Effect, NestedBlueprintAttribute{}))

struct LevelBlueprint : GenericBlueprintReaderByRow<int, LevelRecord> {};
ZORREL_REFLECT(LevelBlueprint)

struct Params : GenericBlueprintReaderByCol<Params> {
  int Money = 0;
  std::vector<double> Steps;
  std::map<std::string, float> Factors;
};
ZORREL_REFLECT(Params, Money, Steps, Factors)

}  // namespace zorrel::data::fuzzing

namespace {

using namespace zorrel::data;

constexpr std::string_view kHeader =
    "Level,Speed,Open,Type,Costs,Start,ZoneId,Items,Slot,Weight,EffectId,ByKind\n";

template <class Read>
void Guarded(Read&& read) {
  try {
    read();
  } catch (const std::exception&) {
    // Bad text fails the read with an error; that is all it may do.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    zorrel::engine::Debug::SetSink([](zorrel::engine::LogType, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size == 0)
    return 0;
  // The first byte picks whether the text gets the table's own header, so most inputs reach
  // the record readers instead of dying on an unknown column.
  const bool withHeader = data[0] & 1;
  std::string text(withHeader ? kHeader : std::string_view());
  text.append(reinterpret_cast<const char*>(data) + 1, size - 1);

  fuzzing::LevelBlueprint levels;
  Guarded([&] { levels.DeserializeFromCsv(text); });
  for (const auto& [level, record] : levels) {
    if (record.Level != level || levels.TryGetValue(level) != &record)
      __builtin_trap();
    for (const auto& [zone, zoneRecord] : record.Zones) {
      if (zoneRecord.ZoneId != zone)
        __builtin_trap();
    }
  }
  Guarded([&] { levels.SerializeToRawData(); });

  fuzzing::Params params;
  Guarded([&] { params.DeserializeFromCsv(text); });
  return 0;
}
