// What the UI draws: images (a sprite, with fill for bars and timers), raw images (a texture,
// such as a camera's render texture), and texts (kept exactly as given, rich-text tags and all).
// Headless, each keeps the state a player would see and answers the size it would like to have.
// A graphic with raycastTarget set takes touches over its rectangle.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace zorrel::ui {

class Canvas;
class RectTransform;

// The sizes a layout asks of an element; -1 means "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

class Graphic : public engine::Component, public ILayoutElement {
 public:
  render::Color color = render::colors::white;
  bool raycastTarget = true;
  // Null shows the default UI material.
  render::MaterialPtr material;

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) the element.
  Canvas* canvas() const;
  // The colour's alpha times the alpha of the groups above.
  float InheritedAlpha() const;
  // On a shown canvas, active and enabled.
  bool IsDrawn() const;
  // Touches within the rectangle land here (images with an alpha threshold may refuse some).
  virtual bool AcceptsTouchAt(glm::vec2 screenPoint) const;
  // Sets the rectangle to the natural size of its content.
  virtual void SetNativeSize() {}

 protected:
  // Stops the rectangle stretching with its parent and sizes it to the preferred size.
  void FitRectToPreferredSize();
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  render::SpritePtr sprite;
  render::SpritePtr overrideSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  const render::SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;

  float preferredWidth() const override;
  float preferredHeight() const override;
  void SetNativeSize() override;

 private:
  friend void RegisterUiComponents();
  float fillAmount_ = 1;
};

class RawImage : public Graphic {
 public:
  render::TexturePtr texture;
  glm::vec4 uvRect{0, 0, 1, 1};
  float preferredWidth() const override;
  float preferredHeight() const override;
  void SetNativeSize() override;
};

// Where text sits in its rectangle, and where a layout group puts its children.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  render::FontPtr font;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool enableAutoSizing = false;
  bool enableWordWrapping = true;
  float lineSpacing = 1;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
  // The text as the player reads it: rich-text tags left out when rich text is on.
  std::string visibleText() const;
  int lineCount() const;

  // Headless measure: half the font size per character, 1.2 font sizes per line.
  float preferredWidth() const override;
  float preferredHeight() const override;
  glm::vec2 GetPreferredValues(std::string_view text) const;

 private:
  friend void RegisterUiComponents();
  std::string text_;
};

}  // namespace zorrel::ui
