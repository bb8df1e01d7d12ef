// The start-up component as its init modules see it: the object that lives for the whole run,
// under which the modules put what they make. The start-up sequence above the subsystems gives it.
#pragma once

namespace zorrel::engine {
class GameObject;
}

namespace zorrel::core {

class IInitialiser {
 public:
  virtual ~IInitialiser() = default;
  virtual engine::GameObject& InitialiserObject() = 0;
};

}  // namespace zorrel::core
