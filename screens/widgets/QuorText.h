// The game's localized text: a label whose designed text is a term key. It shows the term's
// translation, takes a colour when one is given, and shows its last term again in the new
// language whenever the language changes, for as long as it lives.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"

namespace zorrel::screens {

class QuorText final : public engine::Component {
 public:
  engine::Ref<ui::Text> txtText;  // found on the same object when not set
  std::string lastKey;

  // The translation of `key` (the key itself when it has none); a colour that is not all zero
  // is applied too.
  void SetTextWithLocalization(const std::string& key, render::Color colorCode = {0, 0, 0, 0});

  void Awake() override;
  void OnDestroy() override { languageChange_ = {}; }

 private:
  ui::Text* FindText();
  Subscription languageChange_;
};
ZORREL_REFLECT(QuorText, txtText, lastKey)

inline const bool kQuorTextRegistered =
    (engine::ComponentRegistry::Global().Register<QuorText>(), true);

}  // namespace zorrel::screens
