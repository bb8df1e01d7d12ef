// Greying out locked entries: images swap to the shared grey material and back, texts turn grey
// and back to the colour they had, and the helper greys every switch under an object at once.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

namespace zorrel::engine {
class GameObject;
}
namespace zorrel::screens {

class IChangeGrayScale {
 public:
  virtual ~IChangeGrayScale() = default;
  virtual void EnableGrayScale() = 0;
  virtual void DisableGrayScale() = 0;
  virtual void SetGrayScale(bool grayscale) = 0;
};

class ChangeGrayScaleBase : public engine::Component, public IChangeGrayScale {
 public:
  void SetGrayScale(bool grayscale) override {
    if (grayscale)
      EnableGrayScale();
    else
      DisableGrayScale();
  }
};
ZORREL_REFLECT_CLASS(ChangeGrayScaleBase, (reflect::Abstract))

class ImageChangeGrayScale final : public ChangeGrayScaleBase {
 public:
  static constexpr const char* kShaderName = "Custom/UI/Grayscale";

  bool activeOnStart = false;
  engine::Ref<ui::Image> image;  // found on the same object on first use
  render::MaterialPtr cacheMaterial;

  ui::Image* ImageComponent();
  // One grey material for every image of the run, made from the grey shader on the first use
  // that finds the shader; null while the run has no such shader.
  static render::MaterialPtr GrayScaleMaterial();

  void Start() override;
  // The grey material itself is never remembered, so greying twice still un-greys to the
  // image's own material.
  void EnableGrayScale() override;
  void DisableGrayScale() override;
};
ZORREL_REFLECT_CLASS(ImageChangeGrayScale, (reflect::Base<ChangeGrayScaleBase>), activeOnStart,
                     image)

// On an object with a text.
class TextChangeGrayScale final : public ChangeGrayScaleBase {
 public:
  static constexpr render::Color kGray{0.5f, 0.5f, 0.5f, 1};

  render::Color cacheColor = render::colors::white;

  void EnableGrayScale() override;
  // Leaves a text that someone recoloured after greying as it is.
  void DisableGrayScale() override;
};
ZORREL_REFLECT_CLASS(TextChangeGrayScale, (reflect::Base<ChangeGrayScaleBase>))

namespace UIGrayscaleHelper {
// Greys (or un-greys) every switch on `object` and its active children.
void SetAllChildrenToGrayscale(engine::GameObject& object, bool value);
}  // namespace UIGrayscaleHelper

inline const bool kChangeGrayScaleRegistered =
    (engine::ComponentRegistry::Global().Register<ImageChangeGrayScale>(),
     engine::ComponentRegistry::Global().Register<TextChangeGrayScale>(), true);

}  // namespace zorrel::screens
