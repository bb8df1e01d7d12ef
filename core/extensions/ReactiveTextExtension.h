// Shows an observable value in a text label: every value the source sends becomes the label's
// text until the subscription is dropped. A label destroyed first is simply no longer written.
#pragma once

#include <string>

#include "core/collections/TextForm.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/rx/Observable.h"
#include "platform/ui/Graphic.h"

namespace zorrel::core::ReactiveTextExtension {

template <class T>
Subscription SubscribeToText(const rx::Observable<T>& source, ui::Text& text) {
  return source.Subscribe([label = engine::Ref<ui::Text>(text)](const T& value) {
    if (ui::Text* target = label.Get())
      target->SetText(ToText(value));
  });
}

}  // namespace zorrel::core::ReactiveTextExtension
