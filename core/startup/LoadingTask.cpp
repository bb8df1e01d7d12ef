#include "core/startup/LoadingTask.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Debug.h"

namespace zorrel::core {

LoadingTask::~LoadingTask() {
  lifetime_.Cancel();
}

std::string LoadingTask::ShortName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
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
  OnTaskCompleted.Invoke();
}

}  // namespace zorrel::core
