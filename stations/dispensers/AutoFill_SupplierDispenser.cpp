/*
 * Takes the supplied item from the first output of an auto-fill row, while the emptied BindData
 * keeps a later plain record from replacing it. The record and the zone are kept as raw pointers,
 * so both must outlive their use here.
 */
#include "stations/dispensers/AutoFill_SupplierDispenser.h"

#include "platform/engine/ComponentRegistry.h"
#include "scene/blueprint/DispenserRecords.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<AutoFill_SupplierDispenser>(), true);
}  // namespace

void AutoFill_SupplierDispenser::SetAutoFillDispenserData(scene::AutoFillDispenserData& data,
                                                          scene::Zone& zone) {
  // Qualified on purpose: an unqualified call would reach the empty override below and bind
  // nothing.
  BaseDispenser::BindData(data);
  autoFillDispenserData_ = &data;
  zone_ = &zone;
  const scene::AutoFillDispenserRecord* row = data.AutoFillDispenserRecord;
  SetItemType(row != nullptr && row->Outputs.Count() > 0 ? row->Outputs[0].OutputItemType
                                                         : std::string());
}

void AutoFill_SupplierDispenser::BindData(scene::DispenserData& /*data*/) {}

}  // namespace zorrel::stations
