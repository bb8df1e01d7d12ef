/*
 * Teaches the JSON serializer to write and read the engine's vectors, rotations and object
 * references. RegisterEngineJsonConverters installs a pair of write and read functions for each
 * type. Vectors become plain number arrays, rotations become euler degrees, and references are
 * written as null.
 */
#include "platform/engine/ValueTypes.h"

#include <string>

#include "platform/engine/Transform.h"
#include "platform/serial/Json.h"

namespace zorrel::engine {
namespace {

// N must match the number of components in V, because both loops index value[0] to value[N - 1].
template <class V, int N>
void AddVectorConverter() {
  serial::AddConverter<V>(
      [](const V& value, serial::WriteContext&) {
        serial::Json array = serial::Json::array();
        for (int i = 0; i < N; ++i)
          array.push_back(value[i]);
        return array;
      },
      [](const serial::Json& json, V& value, serial::ReadContext& context) {
        if (!json.is_array() || json.size() != static_cast<std::size_t>(N)) {
          context.Fail("expected an array of " + std::to_string(N) + " numbers");
        }
        for (int i = 0; i < N; ++i) {
          const auto& item = json[static_cast<std::size_t>(i)];
          if (!item.is_number())
            context.Fail("expected a number");
          value[i] = item.get<float>();
        }
      });
}

}  // namespace

void RegisterEngineJsonConverters() {
  // A function-local static is initialized once, even with several threads, so repeated calls
  // register nothing twice.
  static const bool registered = [] {
    AddVectorConverter<glm::vec2, 2>();
    AddVectorConverter<glm::vec3, 3>();
    AddVectorConverter<glm::vec4, 4>();
    serial::AddConverter<glm::quat>(
        [](const glm::quat& value, serial::WriteContext&) {
          // Written as three angles in [0, 360), so a yaw entered as -90 is saved as about 270:
          // the same rotation in other numbers.
          const glm::vec3 euler = QuatToEuler(value);
          return serial::Json::array({euler.x, euler.y, euler.z});
        },
        [](const serial::Json& json, glm::quat& value, serial::ReadContext& context) {
          if (!json.is_array() || (json.size() != 3 && json.size() != 4)) {
            context.Fail("expected euler degrees [x, y, z] or a quaternion [x, y, z, w]");
          }
          for (const auto& item : json) {
            if (!item.is_number())
              context.Fail("expected a number");
          }
          // The element count picks the form: three numbers are euler degrees, four a quaternion.
          if (json.size() == 3) {
            value = EulerToQuat({json[0].get<float>(), json[1].get<float>(), json[2].get<float>()});
          } else {
            // The array holds w last but this constructor takes it first, so [0, 0, 0, 1] becomes
            // quat(1, 0, 0, 0), the identity. Normalizing lets hand-typed, rounded values still
            // give a unit rotation.
            value = glm::normalize(glm::quat(json[3].get<float>(), json[0].get<float>(),
                                             json[1].get<float>(), json[2].get<float>()));
          }
        });
    // References point into a live scene; a saved record cannot hold one.
    serial::AddConverter(
        "zorrel.engine.Ref",
        serial::JsonConverter{[](const void*, const reflect::ValueType&, serial::WriteContext&) {
                                return serial::Json(nullptr);
                              },
                              [](const serial::Json& json, void*, const reflect::ValueType&,
                                 serial::ReadContext& context) {
                                // A null, which is what the writer above produces, is accepted and
                                // leaves the target as it was.
                                if (!json.is_null()) {
                                  context.Fail(
                                      "an object reference is read only in a scene or "
                                      "template document");
                                }
                              }});
    return true;
  }();
  (void)registered;
}

}  // namespace zorrel::engine
