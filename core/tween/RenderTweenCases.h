// Tweens of what the renderer draws: material colours and values (a glow that pulses, a tint that
// fades in), per-renderer overrides, sprites and world texts that fade, cameras that zoom. A
// material is shared, not a scene object, so material tweens hold it and stay valid.
#pragma once

#include <type_traits>
#include <utility>

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/TweenTiming.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace zorrel::core {

// One shader property of a material, by property id, from its value at creation.
template <class TValue>
class MaterialPropertyTweenCase final : public TweenCase {
 public:
  MaterialPropertyTweenCase(render::MaterialPtr material, int propertyId, TValue resultValue)
      : tweenObject(std::move(material)), propertyId(propertyId), resultValue(resultValue) {
    startValue = Read();
  }

  bool Validate() override { return true; }
  void Invoke(float) override { Write(LerpUnclamped(startValue, resultValue, Interpolate(state))); }
  void DefaultComplete() override { Write(resultValue); }

  render::MaterialPtr tweenObject;
  int propertyId;
  TValue startValue{};
  TValue resultValue;

 private:
  TValue Read() const {
    if constexpr (std::is_same_v<TValue, float>) {
      return tweenObject->GetFloat(propertyId);
    } else {
      return tweenObject->GetColor(propertyId);
    }
  }
  void Write(const TValue& value) {
    if constexpr (std::is_same_v<TValue, float>) {
      tweenObject->SetFloat(propertyId, value);
    } else {
      tweenObject->SetColor(propertyId, value);
    }
  }
};

using TweenCaseMaterialColor = MaterialPropertyTweenCase<render::Color>;
using TweenCaseMaterialFloat = MaterialPropertyTweenCase<float>;

// One property of a renderer's override block: each step reads the renderer's block, sets the
// value and writes the block back, so other overrides on the renderer stay. The tween keeps its
// own copy of the block it was given, which the caller may let go of.
template <class TValue>
class PropertyBlockTweenCase final : public TweenCaseFunction<render::Renderer, TValue> {
 public:
  PropertyBlockTweenCase(render::Renderer& renderer, int propertyId,
                         const render::MaterialPropertyBlock& block, TValue resultValue)
      : TweenCaseFunction<render::Renderer, TValue>(renderer, resultValue),
        propertyId(propertyId),
        propertyBlock(block) {
    if constexpr (std::is_same_v<TValue, float>) {
      this->startValue = block.GetFloat(propertyId);
    } else {
      this->startValue = block.GetColor(propertyId);
    }
  }

  void Invoke(float) override {
    Write(LerpUnclamped(this->startValue, this->resultValue, this->Interpolate(this->state)));
  }
  void DefaultComplete() override { Write(this->resultValue); }

  int propertyId;
  render::MaterialPropertyBlock propertyBlock;

 private:
  void Write(const TValue& value) {
    this->tweenObject->GetPropertyBlock(propertyBlock);
    if constexpr (std::is_same_v<TValue, float>) {
      propertyBlock.SetFloat(propertyId, value);
    } else {
      propertyBlock.SetColor(propertyId, value);
    }
    this->tweenObject->SetPropertyBlock(propertyBlock);
  }
};

using TweenCasePropertyBlockColor = PropertyBlockTweenCase<render::Color>;
using TweenCasePropertyBlockFloat = PropertyBlockTweenCase<float>;

using TweenCaseSpriteRendererFade = PropertyTweenCase<property::ColorAlpha<render::SpriteRenderer>>;
using TweenCaseSpriteRendererColor =
    PropertyTweenCase<property::Field<&render::SpriteRenderer::color>>;
using TweenCaseTextMeshFade = PropertyTweenCase<property::ColorAlpha<render::TextMesh>>;
using TweenCaseTextMeshColor = PropertyTweenCase<property::Field<&render::TextMesh::color>>;
using TweenCaseTextMeshFontSize =
    PropertyTweenCase<property::WholeNumber<&render::TextMesh::fontSize>>;
using TweenCaseCameraSize = PropertyTweenCase<property::Field<&render::Camera::orthographicSize>>;
using TweenCaseCameraFOV = PropertyTweenCase<property::Field<&render::Camera::fieldOfView>>;

namespace TweenExtensions {

TweenCasePtr DOColor(const render::MaterialPtr& material, int colorID,
                     const render::Color& resultValue, TweenTiming timing);
TweenCasePtr DoFloat(const render::MaterialPtr& material, int floatId, float resultValue,
                     TweenTiming timing);
TweenCasePtr DOPropertyBlockColor(render::Renderer& renderer, int colorID,
                                  const render::MaterialPropertyBlock& propertyBlock,
                                  const render::Color& resultValue, TweenTiming timing);
TweenCasePtr DOPropertyBlockFloat(render::Renderer& renderer, int floatID,
                                  const render::MaterialPropertyBlock& propertyBlock,
                                  float resultValue, TweenTiming timing);

TweenCasePtr DOFade(render::SpriteRenderer& renderer, float resultValue, TweenTiming timing);
TweenCasePtr DOColor(render::SpriteRenderer& renderer, const render::Color& resultValue,
                     TweenTiming timing);
TweenCasePtr DOFade(render::TextMesh& text, float resultValue, TweenTiming timing);
TweenCasePtr DOColor(render::TextMesh& text, const render::Color& resultValue, TweenTiming timing);
TweenCasePtr DOFontSize(render::TextMesh& text, int resultValue, TweenTiming timing);

// Orthographic size and field of view.
TweenCasePtr DOSize(render::Camera& camera, float resultValue, TweenTiming timing);
TweenCasePtr DOFieldOfView(render::Camera& camera, float resultValue, TweenTiming timing);

}  // namespace TweenExtensions

}  // namespace zorrel::core
