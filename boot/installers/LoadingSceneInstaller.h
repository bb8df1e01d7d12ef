// The loading scene's installer, on its context object: it hands the loading scene's root
// canvas to the screen manager and binds nothing of its own.
#pragma once

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "screens/scenes/BaseSceneInstaller.h"

namespace zorrel::boot {

class LoadingSceneInstaller final : public screens::BaseSceneInstaller {};
ZORREL_REFLECT_CLASS(LoadingSceneInstaller, (reflect::Base<screens::BaseSceneInstaller>))

inline const bool kLoadingSceneInstallerRegistered =
    (engine::ComponentRegistry::Global().Register<LoadingSceneInstaller>(), true);

}  // namespace zorrel::boot
