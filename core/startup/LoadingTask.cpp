/*
 * Moves a loading step from active to finished, logging both changes under the name of its
 * concrete class.
 */
#include "core/startup/LoadingTask.h"

#include <typeinfo>

#include "platform/di/Errors.h"
#include "platform/engine/Debug.h"

namespace zorrel::core {

LoadingTask::~LoadingTask() {
  lifetime_.Cancel();
}

std::string LoadingTask::ShortName() const {
  std::string name = di::TypeName(typeid(*this));
  // Cut the namespace, whether written "core::" or, for a declared class, "zorrel.core.".
  const auto scope = name.find_last_of(":.");
  // For "core::SaveStep" the last separator is at index 5, so the name starts at 6: "SaveStep".
  return scope == std::string::npos ? name : name.substr(scope + 1);
}

void LoadingTask::Activate() {
  isActive = true;
  engine::Debug::Log("<color=green>[GameLoading] Loading task " + ShortName() +
                     " activated</color>");
}

void LoadingTask::CompleteTask() {
  isFinished = true;
  engine::Debug::Log("<color=green>[GameLoading] Loading task " + ShortName() +
                     " completed</color>");
  // Raised last, so listeners already find the step finished.
  onTaskCompleted_.Invoke();
}

}  // namespace zorrel::core
