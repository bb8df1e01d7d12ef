// The view of the popup that tells the player the game cannot reach the internet, with the one
// button that tries again.
#pragma once

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ValueTypes.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Selectable.h"
#include "screens/base/BaseView.h"

namespace zorrel::boot {

class NoConnectionPopupView final : public screens::BaseView {
 public:
  engine::Ref<ui::Button> tryAgainBtn;  // set in the template
};
ZORREL_REFLECT_CLASS(NoConnectionPopupView, (reflect::Base<screens::BaseView>), tryAgainBtn)

inline const bool kNoConnectionPopupViewRegistered =
    (engine::ComponentRegistry::Global().Register<NoConnectionPopupView>(), true);

}  // namespace zorrel::boot
