// A component with designer-configured fields of every kind a document sets (text, number,
// vector, references), declared for the type registry, that notes its awakening in the run's
// log so scene tests can tell when a scene woke.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::engine::testing {

struct BeaconLog {
  std::vector<std::string> events;
};

// A designer's record held by value in a field.
struct BeaconTuning {
  int level = 0;
};
ZORREL_REFLECT(BeaconTuning, level)

class Beacon : public Component {
 public:
  std::string label;
  float range = 1;
  glm::vec3 axis{0, 1, 0};
  Ref<Transform> pivot;
  std::vector<Ref<GameObject>> spokes;
  BeaconTuning tuning;

  void Awake() override { Note("Awake"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    Host::Current().Get<BeaconLog>().events.push_back(label + "." + what);
  }
};
ZORREL_REFLECT(Beacon, label, range, axis, pivot, spokes, tuning)

inline void RegisterBeacon() {
  ComponentRegistry::Global().Register<Beacon>();
}

}  // namespace zorrel::engine::testing
