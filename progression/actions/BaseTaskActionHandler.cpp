/*
 * Holds the part of BaseTaskActionHandler that does not depend on the record's C++ type, working
 * through its TypeInfo instead, so the template stays small.
 */
#include "progression/actions/BaseTaskActionHandler.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/serial/Json.h"
#include "platform/serial/JsonReadOptions.h"
#include "progression/actions/SimpleVector3JsonConverter.h"

namespace zorrel::progression::detail {

void ReadActionParameters(const std::string& text, const reflect::TypeInfo& type, void* record) {
  // A static initialiser runs once, on the first call, so the converter is registered before the
  // first record is read.
  static const bool registered = (SimpleVector3JsonConverter::Register(), true);
  (void)registered;
  const serial::Json json = serial::ParseJson(text, "action parameters");
  // Valid JSON of another kind, such as [1, 2], is turned away here; Execute catches the error and
  // logs it.
  if (!json.is_object())
    throw serial::JsonError({}, "action parameters are no JSON object: " + text.substr(0, 500));
  // Only the record's own members: a "$type" naming another class changes nothing.
  serial::Json members = json;
  members.erase("$type");
  serial::ReadContext context;
  serial::RejectUnknownEnumNumbers strict;
  context.Provide(strict);
  serial::ReadObject(members, type, record, context);
}

void LogActionFailure(const std::exception& error, const reflect::TypeInfo& type,
                      const std::string& text) {
  constexpr std::size_t kLoggedText = 500;
  engine::Debug::LogException(error.what());
  engine::Debug::LogError(fmt::format("Encounter problems try parsing:\n{0} : {1}", type.FullName(),
                                      text.substr(0, kLoggedText)));
}

}  // namespace zorrel::progression::detail
