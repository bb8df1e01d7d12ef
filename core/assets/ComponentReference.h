// A reference to a template that carries a component of type TComponent: instantiating it
// yields that component of the new object instead of the object.
#pragma once

#include <memory>
#include <string>

#include "core/assets/AssetReference.h"
#include "platform/assets/Addressables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace zorrel::core {

template <class TComponent>
class ComponentReference : public AssetReference {
 public:
  explicit ComponentReference(std::string guid) : AssetReference(std::move(guid)) {}

  assets::TypedHandle<TComponent> InstantiateAsync(glm::vec3 position, glm::quat rotation,
                                                   engine::Transform* parent = nullptr) const {
    return Chain(
        assets::Addressables::Current().InstantiateAsync(RuntimeKey(), position, rotation, parent));
  }
  // Under `parent` with the template's own pose, taken when the copy is made: kept as the
  // copy's local pose, or as its world pose when `instantiateInWorldSpace`.
  assets::TypedHandle<TComponent> InstantiateAsync(engine::Transform* parent = nullptr,
                                                   bool instantiateInWorldSpace = false) const {
    return Chain(assets::Addressables::Current().InstantiateAsync(RuntimeKey(), parent,
                                                                  instantiateInWorldSpace));
  }
  // Releases the instance of the component's object, then the handle.
  void ReleaseInstance(const assets::TypedHandle<TComponent>& op) const {
    if (auto component = op.Result()) {
      assets::Addressables::Current().ReleaseInstance(component->gameObject());
    }
    assets::Addressables::Current().Release(op);
  }

 private:
  static assets::TypedHandle<TComponent> Chain(
      assets::TypedHandle<engine::GameObject> instantiate) {
    auto op = std::make_shared<assets::Operation>();
    op->debugName = instantiate.DebugName();
    std::weak_ptr<assets::Operation> weak = op;
    // Held by the chained operation, not by its own handler: the completion event drops its
    // handlers once it has run them, and a handler must not own its own subscription then.
    auto sub = std::make_shared<Subscription>();
    *sub = instantiate.OnCompleted([weak](assets::AsyncOperationHandle done) {
      auto alive = weak.lock();
      if (!alive)
        return;
      auto object = assets::TypedHandle<engine::GameObject>::Convert(done).Result();
      TComponent* component = object ? object->template GetComponent<TComponent>() : nullptr;
      if (component == nullptr) {
        alive->Complete(
            {}, typeid(void), false,
            done.OperationException().empty() ? "no such component" : done.OperationException());
        return;
      }
      alive->Complete(std::shared_ptr<TComponent>(std::shared_ptr<void>(), component),
                      typeid(TComponent), true, {});
    });
    op->waitForCompletion = [instantiate, sub] { instantiate.WaitForCompletion(); };
    return assets::TypedHandle<TComponent>(op);
  }
};

}  // namespace zorrel::core
