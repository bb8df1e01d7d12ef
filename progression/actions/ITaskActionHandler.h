// A scripted effect of a quest task state (unlock a zone, spawn a customer, point an arrow):
// made by the quest manager when the task enters the state, run at once with its parameter
// text, and disposed when the task moves on or the quest goes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/reflect/Reflect.h"

namespace zorrel::di {
class Container;
}

namespace zorrel::progression {

class ITaskActionHandler {
 public:
  virtual ~ITaskActionHandler() = default;
  virtual void Execute(const std::string& actionParameters) = 0;
  // Undoes what the action left running; most actions leave nothing.
  virtual void Dispose() = 0;
};
ZORREL_REFLECT_CLASS(ITaskActionHandler, (reflect::Abstract))

// The marker of every parameter record.
struct ITaskActionData {};

// Names the action type a handler class serves, and how the scene's container makes one.
struct TaskActionInfoAttribute {
  using Create = std::unique_ptr<ITaskActionHandler> (*)(di::Container& container);
  std::string_view ActionType;
  Create create = nullptr;
};

}  // namespace zorrel::progression
