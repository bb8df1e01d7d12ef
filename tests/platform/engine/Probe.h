// A component that writes each lifecycle callback it gets into a shared journal, as
// "<object>.<callback>", so a test can assert on the order of the whole frame.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"

namespace zorrel::engine::testing {

using Journal = std::vector<std::string>;

class Probe : public Component {
 public:
  Probe() = default;
  explicit Probe(Journal* journal, bool recordFrames = true)
      : journal(journal), recordFrames(recordFrames) {}

  Journal* journal = nullptr;
  bool recordFrames = true;  // fixed, update and late update too

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (recordFrames)
      Note("FixedUpdate");
  }
  void Update() override {
    if (recordFrames)
      Note("Update");
  }
  void LateUpdate() override {
    if (recordFrames)
      Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  // Copies share the journal.
  void CopyFrom(const Component& source, const CloneMap& map) override {
    Component::CopyFrom(source, map);
    const auto& probe = static_cast<const Probe&>(source);
    journal = probe.journal;
    recordFrames = probe.recordFrames;
  }

 protected:
  void Note(const char* what) {
    if (journal != nullptr)
      journal->push_back(name() + "." + what);
  }
};

// The same, declared to run before everything else.
class EarlyProbe final : public Probe {
 public:
  using Probe::Probe;
  static constexpr int kExecutionOrder = -999;
};

// And after everything else.
class LateProbe final : public Probe {
 public:
  using Probe::Probe;
  static constexpr int kExecutionOrder = 100;
};

template <class T = Probe>
T& AddProbe(GameObject& object, Journal& journal, bool recordFrames = true) {
  return object.AddComponent<T>(&journal, recordFrames);
}

}  // namespace zorrel::engine::testing
