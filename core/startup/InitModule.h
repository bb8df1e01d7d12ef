// One piece of the game's start-up set-up, listed in the project's init settings: it makes its
// service when the initialiser is created, and may start it once the start-up gate has opened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace zorrel::core {

class IInitialiser;

class InitModule {
 public:
  virtual ~InitModule() = default;
  std::string moduleName = "Default Module";

  virtual void CreateComponent(IInitialiser& initialiser) = 0;
  virtual void StartInit(IInitialiser& /*initialiser*/) {}
};
// Each concrete module is read from the scene by its "$type".
ZORREL_REFLECT_CLASS(InitModule, (reflect::Abstract), moduleName)

// The project's ordered list of init modules.
class ProjectInitSettings {
 public:
  std::vector<std::shared_ptr<InitModule>> initModules;

  // CreateComponent on every module, in list order.
  void Setup(IInitialiser& initialiser);
  // StartInit on every module, in list order.
  void StartInit(IInitialiser& initialiser);
};
ZORREL_REFLECT(ProjectInitSettings, initModules)

}  // namespace zorrel::core
