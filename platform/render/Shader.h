// Shaders by name and shader properties by id. A headless shader is only its name and the
// properties it declares; the run's shader library knows which names exist ("Custom/UI/
// Grayscale" exists once the game's content registers it).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorrel::render {

class Shader {
 public:
  explicit Shader(std::string name, std::vector<std::string> properties = {})
      : name_(std::move(name)), properties_(std::move(properties)) {}

  const std::string& name() const { return name_; }
  // Declared properties; a shader that declares none accepts every property.
  const std::vector<std::string>& properties() const { return properties_; }

  // The loaded shader of that name, or null.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Stable for a name in every run: the same id wherever a property is named.
  static int PropertyToID(std::string_view name);

 private:
  std::string name_;
  std::vector<std::string> properties_;
};

using ShaderPtr = std::shared_ptr<Shader>;

// The shaders of a run by name.
class ShaderLibrary {
 public:
  static ShaderLibrary& Current();
  ShaderPtr Add(std::string name, std::vector<std::string> properties = {});
  ShaderPtr Find(std::string_view name) const;

 private:
  std::map<std::string, ShaderPtr, std::less<>> shaders_;
};

}  // namespace zorrel::render
