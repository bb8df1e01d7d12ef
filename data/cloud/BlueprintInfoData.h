// What the blueprint-info service said last: which archive of tables belongs to which version,
// where it lies and its digest. Saved, so an archive downloaded earlier keeps serving offline.
// An empty record means nothing has been downloaded yet.
#pragma once

#include <string>

#include "core/records/LocalData.h"

namespace zorrel::data {

class BlueprintInfoData final : public core::ILocalData {
 public:
  std::string Version;
  std::string Hash;
  std::string Url;

  bool IsEmpty() const { return Version.empty() && Hash.empty() && Url.empty(); }
};
ZORREL_REFLECT_CLASS(BlueprintInfoData, (reflect::Interfaces<core::ILocalData>), Version, Hash, Url)

}  // namespace zorrel::data
