// The UI roots of a scene, on its UI canvas: where shown screens, closed screens' views and
// overlay popups go, and the UI camera. A root left unset is the canvas itself.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"

namespace zorrel::screens {

class RootUICanvas final : public engine::Component {
 public:
  engine::Ref<engine::Transform> rootUIShowTransform;
  engine::Ref<engine::Transform> rootUIClosedTransform;
  engine::Ref<engine::Transform> rootUIOverlayTransform;
  engine::Ref<render::Camera> uiCamera;

  // Each falls back to the canvas's own transform, also before the canvas has woken.
  engine::Transform* RootUIShowTransform() const { return Or(rootUIShowTransform); }
  engine::Transform* RootUIClosedTransform() const { return Or(rootUIClosedTransform); }
  engine::Transform* RootUIOverlayTransform() const { return Or(rootUIOverlayTransform); }
  render::Camera* UICamera() const { return uiCamera.Get(); }

  void Awake() override {
    for (auto* root : {&rootUIShowTransform, &rootUIClosedTransform, &rootUIOverlayTransform}) {
      if (!*root)
        *root = &transform();
    }
  }

 private:
  engine::Transform* Or(const engine::Ref<engine::Transform>& root) const {
    engine::Transform* set = root.Get();
    return set ? set : &transform();
  }
};
ZORREL_REFLECT(RootUICanvas, rootUIShowTransform, rootUIClosedTransform, rootUIOverlayTransform,
               uiCamera)

inline const bool kRootUICanvasRegistered =
    (engine::ComponentRegistry::Global().Register<RootUICanvas>(), true);

}  // namespace zorrel::screens
