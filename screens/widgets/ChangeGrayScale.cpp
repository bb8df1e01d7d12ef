/*
 * Greys images by swapping their material and texts by swapping their colour, keeping the former
 * value in the component for the way back. Images share one material held by the current Host,
 * while a text's own colour tells whether it is grey now. The helper at the end drives both kinds
 * through their common interface.
 */
#include "screens/widgets/ChangeGrayScale.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

namespace zorrel::screens {

namespace {

// The run's grey material: a new Host starts without one.
struct GrayScaleMaterialCache {
  render::MaterialPtr material;
};

// Compares squared distance over the four channels, so tiny rounding differences still count as
// grey. One channel off by 0.000001 gives 1e-12 and passes; off by 0.01 gives 1e-4 and does not.
bool IsGray(const render::Color& color) {
  const render::Color gray = TextChangeGrayScale::kGray;
  const float dr = color.r - gray.r, dg = color.g - gray.g, db = color.b - gray.b,
              da = color.a - gray.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

ui::Image* ImageChangeGrayScale::ImageComponent() {
  if (image.Get() == nullptr)
    image = GetComponent<ui::Image>();
  return image.Get();
}

render::MaterialPtr ImageChangeGrayScale::GrayScaleMaterial() {
  auto& cache = engine::Host::Current().Get<GrayScaleMaterialCache>();
  if (cache.material == nullptr) {
    // A failed lookup leaves the cache empty, so the next call searches again.
    if (render::ShaderPtr shader = render::Shader::Find(kShaderName))
      cache.material = std::make_shared<render::Material>(std::move(shader), kShaderName);
  }
  return cache.material;
}

void ImageChangeGrayScale::Start() {
  if (activeOnStart)
    EnableGrayScale();
}

void ImageChangeGrayScale::EnableGrayScale() {
  ui::Image* target = ImageComponent();
  if (target == nullptr)
    return;
  render::MaterialPtr gray = GrayScaleMaterial();
  if (target->material != gray)
    cacheMaterial = target->material;
  target->material = std::move(gray);
}

void ImageChangeGrayScale::DisableGrayScale() {
  ui::Image* target = ImageComponent();
  if (target == nullptr)
    return;
  target->material = std::move(cacheMaterial);
  cacheMaterial = nullptr;
}

void TextChangeGrayScale::EnableGrayScale() {
  auto* text = GetComponent<ui::Text>();
  // Greying twice must not store grey as the colour to return to, so a text that is already grey
  // is left alone.
  if (text == nullptr || IsGray(text->color))
    return;
  cacheColor = text->color;
  text->color = kGray;
}

void TextChangeGrayScale::DisableGrayScale() {
  auto* text = GetComponent<ui::Text>();
  if (text != nullptr && IsGray(text->color))
    text->color = cacheColor;
}

void UIGrayscaleHelper::SetAllChildrenToGrayscale(engine::GameObject& object, bool value) {
  std::vector<IChangeGrayScale*> switches;
  object.GetComponentsInChildren(switches, false);
  for (IChangeGrayScale* grayScale : switches) {
    if (value)
      grayScale->EnableGrayScale();
    else
      grayScale->DisableGrayScale();
  }
}

}  // namespace zorrel::screens
