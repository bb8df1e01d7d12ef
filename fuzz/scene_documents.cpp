// Feeds outside text to the scene and template document reader: the first byte picks whether the
// rest is a scene document or a template that a scene instances. A document may be refused with
// an error; it must never crash, recurse without bound, leak or hang, and a refused document
// leaves no object behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::engine::fuzzing {

struct Tuning {
  int Level = 0;
  std::vector<float> Steps;
};
ZORREL_REFLECT(Tuning, Level, Steps)

// Fields of the kinds documents set: text, numbers, vectors, a declared record held by value,
// and references to objects and components.
class Marker final : public Component {
 public:
  std::string label;
  float range = 1;
  glm::vec3 axis{0, 1, 0};
  Tuning tuning;
  Ref<Transform> pivot;
  std::vector<Ref<GameObject>> spokes;
};
ZORREL_REFLECT(Marker, label, range, axis, tuning, pivot, spokes)

}  // namespace zorrel::engine::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorrel;
  if (size == 0)
    return 0;
  static const bool registered = [] {
    engine::ComponentRegistry::Global().Register<engine::fuzzing::Marker>();
    return true;
  }();
  (void)registered;
  const bool asTemplate = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  // A fresh run per input, so no template or object of one input reaches the next.
  engine::FakeClock clock;
  static const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / "zorrel-fuzz-scene-documents";
  engine::Host host({.dataPath = scratch / "data",
                     .preferencesFile = scratch / "prefs",
                     .persistentDataPath = scratch,
                     .clock = &clock});
  engine::SceneDocuments& documents = engine::SceneDocuments::Current();
  engine::Scene scene = engine::SceneManager::CreateScene("Fuzz");
  bool built = false;
  try {
    serial::Json document = serial::ParseJson(text, "fuzz document");
    if (asTemplate) {
      documents.SetTemplateSource([&document](std::string_view key) -> std::optional<serial::Json> {
        if (key == "Fuzz")
          return document;
        return std::nullopt;
      });
      documents.Build(serial::ParseJson(R"({"objects":[{"template":"Fuzz"},{"template":"Fuzz"}]})"),
                      "fuzz scene", scene);
    } else {
      documents.Build(document, "fuzz scene", scene);
    }
    built = true;
  } catch (const std::exception&) {
  }
  if (!built && scene.rootCount() != 0)
    std::abort();  // a refused document left objects behind
  host.Step(0.02f);
  return 0;
}
