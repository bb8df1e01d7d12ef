#include "stations/demands/IObjectDemand.h"

#include "world/carrying/ItemStorageCase.h"

namespace zorrel::stations {

void IObjectDemand::TreatRequirement(std::unique_ptr<world::ItemStorageCase> itemCase) {
  // Nobody takes it: used up rather than left lying about.
  if (itemCase != nullptr)
    itemCase->Reset();
}

}  // namespace zorrel::stations
