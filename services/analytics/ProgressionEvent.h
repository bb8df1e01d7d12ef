// A progression step reported to the progression-analytics service when it starts and when it is
// completed: a zone, a table or a tutorial stage, named by up to three names. The first name
// defaults to the level being played ("level_1" for the first).
#pragma once

#include <string>

#include "core/template/CoreExtensions.h"

namespace zorrel::services {

class ProgressionEvent {
 public:
  core::Optional<std::string> overrideFirstProgressionName;
  core::Optional<std::string> secondProgressionName;
  core::Optional<std::string> thirdProgressionName;

  ProgressionEvent() = default;
  // A name is enabled when its text is not empty or blank.
  ProgressionEvent(std::string firstProgression, std::string secondProgression,
                   std::string thirdProgression);
  virtual ~ProgressionEvent() = default;
  ProgressionEvent(const ProgressionEvent&) = default;
  ProgressionEvent& operator=(const ProgressionEvent&) = default;

  std::string FirstProgressionName() const;
  // Empty when not enabled.
  std::string SecondProgressionName() const;
  std::string ThirdProgressionName() const;
  static std::string GetCurrentLevelName();

  virtual void SendEventStart() const;
  virtual void SendEventComplete() const;
};

}  // namespace zorrel::services
