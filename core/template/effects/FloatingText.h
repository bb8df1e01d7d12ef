// Pooled floating texts (money earned, damage numbers) spawned by name at a world position.
#pragma once

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/template/pools/Pool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zorrel::core {

// The behaviour of a floating-text template: shows the text and animates itself away.
class FloatingTextBaseBehaviour : public engine::Component {
 public:
  virtual void Activate(std::string_view text) = 0;
};

struct FloatingTextCase {
  std::string name;
  engine::Ref<FloatingTextBaseBehaviour> floatingTextBehaviour;
  std::unique_ptr<Pool> floatingTextPool;
};

class FloatingTextController : public engine::Component {
 public:
  std::vector<FloatingTextCase> floatingTextCases;

  void Inititalise();
  static FloatingTextController* Instance();

  // None for a name that is not registered.
  static FloatingTextBaseBehaviour* SpawnFloatingText(std::string_view floatingTextName,
                                                      std::string_view text, glm::vec3 position);
  static void Unload();
  static int GetHash(std::string_view name);

  void OnDestroy() override;

 private:
  std::map<int, FloatingTextCase*> floatingTextLink;
};

}  // namespace zorrel::core
