#include "core/pools/ObjectPool.h"

#include "core/extensions/ExtensionMethod.h"
#include "core/pools/ObjectPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Transform.h"

namespace zorrel::core {

engine::GameObject& ObjectPool::Spawn(engine::Transform* parent, glm::vec3 position,
                                      glm::quat rotation) {
  engine::GameObject* copy = nullptr;
  while (!pooledObjects.empty() && copy == nullptr) {
    // A copy destroyed from outside while it waited is skipped, never handed out.
    copy = pooledObjects.back().Get();
    pooledObjects.pop_back();
  }
  if (copy != nullptr) {
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
  } else {
    copy = &engine::Instantiate(*prefab.Get(), position, rotation, &transform());
  }
  copy->SetActive(true);
  if (parent != nullptr && copy->transform().parent() != parent)
    copy->transform().SetParent(parent, true);
  return *copy;
}

void ObjectPool::Recycle(engine::GameObject* obj) {
  if (obj == nullptr || obj->IsDestroying())
    return;
  // The copies it holds are inactive, so an active one (the usual recycle) needs no search.
  if (!obj->activeSelf()) {
    const engine::ObjectHandle handle = obj->Handle();
    for (auto held = pooledObjects.rbegin(); held != pooledObjects.rend(); ++held) {
      if (held->Handle() == handle) {
        LogNotOut(*obj);
        return;
      }
    }
  }
  pooledObjects.emplace_back(*obj);
  obj->SetActive(false);
  // Whatever was tied to the copy's last life (tweens, waits, subscriptions) ends here.
  obj->RenewLifetime();
  if (!isDestroying && obj->transform().parent() != &transform())
    obj->transform().SetParent(&transform(), true);
}

void ObjectPool::CleanUpPooled() {
  for (auto& ref : pooledObjects) {
    if (engine::GameObject* copy = ref.Get())
      engine::Object::Destroy(copy);
  }
  pooledObjects.clear();
}

void ObjectPool::OnDestroy() {
  isDestroying = true;
  if (ObjectPoolManager* manager = ObjectPoolManager::Instance())
    manager->CleanUpAllOf(prefab.Handle().serial);
}

void ObjectPool::LogNotOut(const engine::GameObject& obj) {
  engine::Debug::LogError("Can't recycle object " + ExtensionMethod::Path(obj) +
                          ", maybe you already recycled it!");
}

}  // namespace zorrel::core
