// The sounds of UI elements: a component that plays one named clip through the sound service,
// the game's button (its click sound and the effects shown on appear, hover and press) and the
// hover sound of elements that are not buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace zorrel::screens {

class BaseQuorSFX : public engine::Component {
 public:
  std::string sfxName;  // the clip's asset name

  // Plays `sfxName` once; an element without one logs its name and stays silent.
  void OnPlaySfx();
};
ZORREL_REFLECT_CLASS(BaseQuorSFX, (reflect::Abstract), sfxName)

class QuorButton final : public BaseQuorSFX,
                         public ui::IPointerClickHandler,
                         public ui::IPointerEnterHandler,
                         public ui::IPointerExitHandler {
 public:
  static constexpr const char* kSfxName = "btn_team_menu_select";

  std::vector<engine::Ref<engine::GameObject>> defaultParticles;
  std::vector<engine::Ref<engine::GameObject>> appearParticles;
  std::vector<engine::Ref<engine::GameObject>> hoverParticles;
  std::vector<engine::Ref<engine::GameObject>> pressParticles;
  bool isActiveHover = false;
  engine::Ref<ui::Button> btn;

  ui::Button* Btn() const { return btn.Get(); }

  // Every button of the game sounds alike and starts without hover effects, whatever its
  // template says.
  void Awake() override;
  // A press sounds and shows its effects even on a button that cannot be pressed, so a locked
  // button still answers the finger.
  void OnPointerClick(ui::PointerEventData& data) override;
  void OnPointerEnter(ui::PointerEventData& data) override;
  void OnPointerExit(ui::PointerEventData& data) override;

  void SetDefaultParticleActive(bool isActive);
  void EnableAppearParticle();
  // Hides the appear, default and press effects (hover effects stay as they are).
  void SetDisableAllFx();
  void SetActiveHover(bool value) { isActiveHover = value; }
};
ZORREL_REFLECT_CLASS(QuorButton, (reflect::Base<BaseQuorSFX>), defaultParticles, appearParticles,
                     hoverParticles, pressParticles, isActiveHover, btn)

class QuorPointerEvent final : public BaseQuorSFX, public ui::IPointerEnterHandler {
 public:
  void OnPointerEnter(ui::PointerEventData& data) override;
};
ZORREL_REFLECT_CLASS(QuorPointerEvent, (reflect::Base<BaseQuorSFX>))

inline const bool kQuorSfxRegistered =
    (engine::ComponentRegistry::Global().Register<QuorButton>(),
     engine::ComponentRegistry::Global().Register<QuorPointerEvent>(), true);

}  // namespace zorrel::screens
