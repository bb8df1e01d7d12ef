/*
 * Registers under kName a converter that writes a glm::vec3 as an object of three numbers and
 * reads it back member by member, so {"y":2} becomes (0, 2, 0).
 */
#include "progression/actions/SimpleVector3JsonConverter.h"

#include <glm/vec3.hpp>

#include "platform/serial/Json.h"

namespace zorrel::progression::SimpleVector3JsonConverter {

namespace {

float Member(const serial::Json& json, const char* name, serial::ReadContext& context) {
  auto found = json.find(name);
  if (found == json.end())
    return 0;
  // A member that is present but null is found by the lookup, so it is reported here and does not
  // count as missing.
  if (!found->is_number())
    context.Fail(std::string("member ") + name + " of a vector is no number");
  return found->get<float>();
}

}  // namespace

void Register() {
  serial::JsonConverter converter;
  converter.write = [](const void* value, const reflect::ValueType&, serial::WriteContext&) {
    const auto& v = *static_cast<const glm::vec3*>(value);
    serial::Json json = serial::Json::object();
    json["x"] = v.x;
    json["y"] = v.y;
    json["z"] = v.z;
    return json;
  };
  converter.read = [](const serial::Json& json, void* value, const reflect::ValueType&,
                      serial::ReadContext& context) {
    // An array such as [1,2,3] is no object, so it is reported as well.
    if (!json.is_object())
      context.Fail("a vector is an object of x, y and z");
    *static_cast<glm::vec3*>(value) = glm::vec3(
        Member(json, "x", context), Member(json, "y", context), Member(json, "z", context));
  };
  serial::AddConverter(kName, std::move(converter));
}

}  // namespace zorrel::progression::SimpleVector3JsonConverter
