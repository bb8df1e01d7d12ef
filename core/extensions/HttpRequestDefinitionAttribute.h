// The route of an HTTP request definition, kept beside the class that describes the request.
#pragma once

#include <string>
#include <utility>

namespace zorrel::core {

class HttpRequestDefinitionAttribute {
 public:
  explicit HttpRequestDefinitionAttribute(std::string route) : route_(std::move(route)) {}
  const std::string& Route() const { return route_; }
  void SetRoute(std::string route) { route_ = std::move(route); }

 private:
  std::string route_;
};

}  // namespace zorrel::core
