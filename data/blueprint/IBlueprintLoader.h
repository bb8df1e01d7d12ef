// One source of blueprint tables: given the names of the tables it should deliver, it yields the
// CSV text of each it found and the names it could not deliver (retried from the fallback).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "data/blueprint/BlueprintSourceType.h"
#include "platform/async/Task.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::data {

// Table names in a stable order, so the log and the requests read the same at every start.
using BlueprintNames = std::set<std::string>;

struct BlueprintLoadResult {
  // None when the source delivered no map at all (only failures).
  std::optional<std::map<std::string, std::string>> texts;
  BlueprintNames failed;
};

class IBlueprintLoader {
 public:
  virtual ~IBlueprintLoader() = default;
  virtual BlueprintSourceType BlueprintSource() const = 0;
  virtual async::Task<BlueprintLoadResult> LoadAllBlueprint(BlueprintNames dataPathList) = 0;
};
ZORREL_REFLECT_CLASS(IBlueprintLoader, (reflect::Abstract))

}  // namespace zorrel::data
