/*
 * Turns property names into ids by hashing and keeps shaders by name in a library held by the
 * current host.
 */
#include "platform/render/Shader.h"

#include <cstdint>

#include "platform/engine/Host.h"

namespace zorrel::render {

ShaderPtr Shader::Find(std::string_view name) {
  return ShaderLibrary::Current().Find(name);
}

int Shader::PropertyToID(std::string_view name) {
  // FNV-1a: the same id for the same name in every run and on every machine.
  std::uint32_t hash = 2166136261u;
  // Reading bytes as unsigned char keeps ids equal on platforms where plain char is signed.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  // Hashes from 2^31 upwards become negative ids, so a negative id is valid.
  return static_cast<int>(hash);
}

ShaderLibrary& ShaderLibrary::Current() {
  return engine::Host::Current().Get<ShaderLibrary>();
}

ShaderPtr ShaderLibrary::Add(std::string name, std::vector<std::string> properties) {
  auto shader = std::make_shared<Shader>(name, std::move(properties));
  shaders_[std::move(name)] = shader;
  return shader;
}

ShaderPtr ShaderLibrary::Find(std::string_view name) const {
  auto it = shaders_.find(name);
  return it == shaders_.end() ? nullptr : it->second;
}

}  // namespace zorrel::render
