// Asks the blueprint-info service where the archive of the current version lies. When the
// service cannot be reached or answers nonsense, the record saved last stands in, so the game
// starts offline with the tables it downloaded before.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/cloud/BlueprintInfoData.h"
#include "platform/async/Task.h"
#include "platform/di/Inject.h"

namespace zorrel::data {

class IHandleLocalDataServices;

class FetchBlueprintInfo {
 public:
  using Inject = di::Inject<IHandleLocalDataServices>;
  explicit FetchBlueprintInfo(IHandleLocalDataServices& handleLocalDataServices)
      : handleLocalDataServices(handleLocalDataServices) {}
  virtual ~FetchBlueprintInfo() = default;

  // The service's record for the version; the saved record when the request or the answer
  // fails; none when the answer is a JSON null.
  virtual async::Task<std::shared_ptr<BlueprintInfoData>> GetBlueprintInfo(std::string fetchUri);

  // The "data.blueprint" record of an answer (member names in any letter case); none for a JSON
  // null. Anything else that is not such an answer throws std::invalid_argument saying what is
  // missing.
  static std::shared_ptr<BlueprintInfoData> ParseAnswer(std::string_view body);

 private:
  IHandleLocalDataServices& handleLocalDataServices;
};

}  // namespace zorrel::data
