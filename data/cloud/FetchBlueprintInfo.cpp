/*
 * Requests the info record over the network and falls back to the locally saved one.
 * GetBlueprintInfo hands a successful body to ParseAnswer, which descends through data and
 * blueprint with Member and reads the fields with Text. A parsing exception and a failed request
 * take the same route: the reason is logged, then the saved record is loaded.
 */
#include "data/cloud/FetchBlueprintInfo.h"

#include <stdexcept>

#include "data/blueprint/AsciiCase.h"
#include "data/records/IHandleLocalDataServices.h"
#include "platform/engine/Debug.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequests.h"
#include "platform/serial/Json.h"

namespace zorrel::data {

namespace {

// The member `name` of an object, its letter case ignored; null when there is none.
const serial::Json* Member(const serial::Json& object, std::string_view name) {
  if (!object.is_object())
    return nullptr;
  // If keys differ only in letter case, the first in iteration order wins. The returned pointer
  // refers into the object and must not outlive it.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (EqualsIgnoringCase(it.key(), name))
      return &it.value();
  }
  return nullptr;
}

std::string Text(const serial::Json& blueprint, std::string_view name) {
  const serial::Json* value = Member(blueprint, name);
  // Missing and null both read as an empty text, so a null Hash passes, while a Hash of 7 throws
  // below.
  if (value == nullptr || value->is_null())
    return {};
  if (!value->is_string())
    throw std::invalid_argument("blueprint info member '" + std::string(name) + "' is not a text");
  return value->get<std::string>();
}

}  // namespace

std::shared_ptr<BlueprintInfoData> FetchBlueprintInfo::ParseAnswer(std::string_view body) {
  const serial::Json answer = serial::ParseJson(body, "blueprint info answer");
  if (answer.is_null())
    return nullptr;
  const serial::Json* data = Member(answer, "data");
  if (data == nullptr || !data->is_object())
    throw std::invalid_argument("blueprint info answer has no 'data' object");
  const serial::Json* blueprint = Member(*data, "blueprint");
  if (blueprint == nullptr || !blueprint->is_object())
    throw std::invalid_argument("blueprint info answer has no 'data.blueprint' object");
  auto info = std::make_shared<BlueprintInfoData>();
  info->Version = Text(*blueprint, "Version");
  info->Hash = Text(*blueprint, "Hash");
  info->Url = Text(*blueprint, "Url");
  return info;
}

async::Task<std::shared_ptr<BlueprintInfoData>> FetchBlueprintInfo::GetBlueprintInfo(
    std::string fetchUri) {
  std::string failure;
  try {
    net::HttpResponse response = co_await net::GetTextAsync(fetchUri);
    if (response.Succeeded())
      co_return ParseAnswer(response.text);
    failure = response.error.empty() ? std::string(net::ToString(response.result)) : response.error;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  engine::Debug::LogException("[FetchBlueprintInfo] " + net::WithoutQuery(fetchUri) + ": " +
                              failure);
  // Loaded outside the handler because co_await is not allowed in a catch block; an exception from
  // this load reaches the caller.
  co_return co_await handleLocalDataServices.Load<BlueprintInfoData>();
}

}  // namespace zorrel::data
