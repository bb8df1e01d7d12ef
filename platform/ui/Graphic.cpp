/*
 * Works out what graphics report about themselves: whether they are drawn, how opaque they are and
 * the size their content would like. Images derive that size from sprite pixels, raw images from
 * the used part of a texture, texts from a character count. Layout reads the sizes through
 * ILayoutElement, while SetNativeSize on an image writes them into its rectangle. Sizes are worked
 * out anew on each call, so they follow the current content.
 */
#include "platform/ui/Graphic.h"
#include "platform/ui/UiComponents.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::ui {

namespace {
// The components are known to documents whenever this library is part of the program.
[[maybe_unused]] const bool kComponentsRegistered = (RegisterUiComponents(), true);
}  // namespace
namespace {

// Rich-text tags are <name>, <name=value> and </name>; anything else in angle brackets is text.
std::string StripTags(std::string_view text) {
  // "<b>Hi</b>" comes out as "Hi", while "a < b" and an unclosed "<b" stay whole.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos && close > i + 1) {
        const char first = text[i + 1];
        // The cast is needed because std::isalpha is undefined for negative values, which UTF-8
        // bytes can be where char is signed.
        if (std::isalpha(static_cast<unsigned char>(first)) || first == '/' || first == '#') {
          i = close;
          continue;
        }
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

glm::vec2 Measure(std::string_view visible, float fontSize, float lineSpacing) {
  // Counts characters, not bytes: continuation bytes of UTF-8 add nothing.
  float widest = 0;
  float line = 0;
  int lines = 1;
  for (unsigned char c : visible) {
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    } else if ((c & 0xC0) != 0x80) {
      line += 1;
    }
  }
  widest = std::max(widest, line);
  // Two lines of 2 and 3 characters at size 36 and spacing 1 measure 54 by 86.4; empty text still
  // has the height of one line.
  return {widest * fontSize * 0.5f, static_cast<float>(lines) * fontSize * 1.2f * lineSpacing};
}

}  // namespace

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  return GetComponentInParent<Canvas>(true);
}

float Graphic::InheritedAlpha() const {
  return color.a * CanvasGroup::InheritedAlpha(gameObject());
}

bool Graphic::IsDrawn() const {
  const Canvas* owner = canvas();
  return isActiveAndEnabled() && owner != nullptr && owner->IsShown();
}

bool Graphic::AcceptsTouchAt(glm::vec2) const {
  return true;
}

void Graphic::FitRectToPreferredSize() {
  if (auto* rect = rectTransform()) {
    // With both anchors at one point the parent's size no longer counts, so sizeDelta is the size
    // itself.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({preferredWidth(), preferredHeight()});
  }
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

// With a multiplier of 1, a sprite at 200 on a canvas at 100 gives 2, so 300 sprite pixels ask for
// 150 units.
float Image::pixelsPerUnit() const {
  const auto& s = activeSprite();
  const Canvas* owner = canvas();
  const float reference = owner != nullptr ? owner->referencePixelsPerUnit : 100.0f;
  const float sprite = s ? s->pixelsPerUnit : 100.0f;
  return sprite / reference * pixelsPerUnitMultiplier;
}

float Image::preferredWidth() const {
  const auto& s = activeSprite();
  // Without a sprite this is 0, not -1, so layout still takes it as an opinion.
  return s ? s->rect.z / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
  const auto& s = activeSprite();
  return s ? s->rect.w / pixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
  if (activeSprite())
    FitRectToPreferredSize();
}

float RawImage::preferredWidth() const {
  return texture ? static_cast<float>(texture->width) * uvRect.z : 0.0f;
}
float RawImage::preferredHeight() const {
  return texture ? static_cast<float>(texture->height) * uvRect.w : 0.0f;
}
void RawImage::SetNativeSize() {
  if (texture)
    FitRectToPreferredSize();
}

std::string Text::visibleText() const {
  return richText ? StripTags(text_) : text_;
}

int Text::lineCount() const {
  const std::string visible = visibleText();
  // Only newlines in the text count, a trailing one included; wrapping adds none.
  return 1 + static_cast<int>(std::count(visible.begin(), visible.end(), '\n'));
}

glm::vec2 Text::GetPreferredValues(std::string_view text) const {
  return Measure(richText ? StripTags(text) : std::string(text), fontSize, lineSpacing);
}

float Text::preferredWidth() const {
  return GetPreferredValues(text_).x;
}
float Text::preferredHeight() const {
  return GetPreferredValues(text_).y;
}

}  // namespace zorrel::ui
