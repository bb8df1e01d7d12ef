// One step of the game's start-up that the loading screen waits for (the saved records, an
// ad-consent answer, the first interstitial). The loading routine activates it once and moves on
// when it reports completion; a step that never completes holds the loading screen for ever, so
// every step completes or gives up by itself.
#pragma once

#include <string>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Event.h"

namespace zorrel::core {

class LoadingTask {
 public:
  LoadingTask() = default;
  // Cancels whatever work the step still awaits, so none of it touches a dead step.
  virtual ~LoadingTask();
  LoadingTask(const LoadingTask&) = delete;
  LoadingTask& operator=(const LoadingTask&) = delete;

  bool IsActive() const { return isActive; }
  bool IsFinished() const { return isFinished; }
  EventSink<> OnTaskCompleted() { return onTaskCompleted_.Sink(); }

  // Marks the step active and says so in the log; subclasses call it first, then start work.
  virtual void Activate();

 protected:
  void CompleteTask();
  // Cancelled when the step is destroyed: awaits of a step's work carry it.
  CancellationToken Lifetime() const { return lifetime_.Token(); }
  // The step's class name without its namespace, as the log shows it.
  std::string ShortName() const;

  bool isActive = false;
  bool isFinished = false;

 private:
  CancellationSource lifetime_;
  Event<> onTaskCompleted_;
};

}  // namespace zorrel::core
