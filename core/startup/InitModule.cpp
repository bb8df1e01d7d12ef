#include "core/startup/InitModule.h"

namespace zorrel::core {

// A missing entry is skipped: the project data always fills them, and a hole costs only that
// module.
void ProjectInitSettings::Setup(IInitialiser& initialiser) {
  for (const auto& module : initModules) {
    if (module)
      module->CreateComponent(initialiser);
  }
}

void ProjectInitSettings::StartInit(IInitialiser& initialiser) {
  for (const auto& module : initModules) {
    if (module)
      module->StartInit(initialiser);
  }
}

}  // namespace zorrel::core
