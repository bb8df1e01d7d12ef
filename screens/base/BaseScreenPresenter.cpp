#include "screens/base/BaseScreenPresenter.h"

#include <typeinfo>

#include "platform/render/Color.h"

namespace zorrel::screens::detail {

void LogDestroyedPresenter(const char* operation) {
  engine::Debug::LogWarning(std::string("[Screen] A screen whose view was destroyed cannot ") +
                            operation);
}

void LogMissingParent(core::ILogService* logger) {
  constexpr std::string_view line = "[Screen] The view's parent is null";
  if (logger != nullptr) {
    logger->LogWithColor(line, render::Color(0, 1, 0, 1));
  } else {
    engine::Debug::Log(line);
  }
}

std::string RunTimeClassName(const IScreenPresenter& presenter) {
  const reflect::TypeInfo* type = reflect::Registry::Find(typeid(presenter));
  return type ? std::string(type->Name()) : std::string(typeid(presenter).name());
}

}  // namespace zorrel::screens::detail
