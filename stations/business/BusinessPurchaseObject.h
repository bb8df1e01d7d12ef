// The purchase point of a business station.
#pragma once

#include "scene/points/BasePoiObject.h"

namespace zorrel::stations {

class BusinessPurchaseObject : public scene::BasePoiObject {};

}  // namespace zorrel::stations
