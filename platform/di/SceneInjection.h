// Components placed by a scene document get their services from the scene's context: when the
// context is built (its object wakes first in the scene), it fills the injected members of every
// component of its scene whose class asks for it, before those components wake. A class asks
// once, after its declaration, at namespace scope:
//
//   class Initialiser final : public engine::Component {
//    public:
//     void Construct(MasterDataManager& master, RemoteConfigHandler& gate);
//     using InjectMembers = di::Members<&Initialiser::Construct>;
//   };
//   ZORREL_SCENE_INJECTED(Initialiser)
#pragma once

#include <typeindex>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace zorrel::di::detail {

using SceneInjector = void (*)(Container&, engine::Component&);

void AddSceneInjector(std::type_index type, SceneInjector injector);
// The injector of a component's run-time class, or nullptr when it asks for none.
SceneInjector FindSceneInjector(std::type_index type);

template <class T>
bool RegisterSceneInjector() {
  static_assert(std::is_base_of_v<engine::Component, T>, "only components sit in a scene");
  static_assert(HasInjectMembers<T>, "a scene-injected component lists its InjectMembers");
  AddSceneInjector(typeid(T), [](Container& c, engine::Component& component) {
    c.Inject(static_cast<T&>(component));
  });
  return true;
}

}  // namespace zorrel::di::detail

#define ZORREL_SCENE_INJECTED(Class)                                    \
  [[maybe_unused]] inline const bool zorrel_di_scene_injected_##Class = \
      ::zorrel::di::detail::RegisterSceneInjector<Class>();
