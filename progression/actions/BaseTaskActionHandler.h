// The base of every task-action handler: reads the parameter text into the handler's own record
// and runs the action with it. A failure of either is logged, never thrown: the quest's cascade
// goes on, the handler stays listed and the other actions run.
#pragma once

#include <exception>
#include <string>

#include "platform/di/Container.h"
#include "progression/actions/ITaskActionHandler.h"

namespace zorrel::progression {

namespace detail {
// Reads `text` into the record of class `type` at `record`: fields by name, "$type" and
// unknown members ignored, enumerations by name or declared number. Throws on a failure.
void ReadActionParameters(const std::string& text, const reflect::TypeInfo& type, void* record);
// The two error lines of a failed action: the exception, then what was being parsed (the text
// cut to 500 characters).
void LogActionFailure(const std::exception& error, const reflect::TypeInfo& type,
                      const std::string& text);
}  // namespace detail

template <class T>
class BaseTaskActionHandler : public ITaskActionHandler {
 public:
  void Execute(const std::string& actionParameters) final {
    try {
      T parameters;
      detail::ReadActionParameters(actionParameters, reflect::TypeOf<T>(), &parameters);
      Execute(parameters);
    } catch (const std::exception& error) {
      detail::LogActionFailure(error, reflect::TypeOf<T>(), actionParameters);
    }
  }
  void Dispose() override = 0;

 protected:
  virtual void Execute(const T& actionParameters) = 0;
};

// The factory a TaskActionInfoAttribute names: a handler built by the container, its
// dependencies injected.
template <class THandler>
std::unique_ptr<ITaskActionHandler> CreateTaskActionHandler(di::Container& container) {
  return container.Instantiate<THandler>();
}

}  // namespace zorrel::progression
