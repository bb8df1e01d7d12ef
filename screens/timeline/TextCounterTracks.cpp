#include "screens/timeline/TextCounterTracks.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

namespace zorrel::screens {

void CounterText::Broken(const std::string& format, const char* why) {
  broken_ = true;
  engine::Debug::LogError(
      fmt::format("[TextCounter] '{}' is not a valid counter format: {}", format, why));
}

// --- UI text ---

// Half a frame ahead, so the count reads as if the frame's time were its middle.
UITextCounterBehaviour::UITextCounterBehaviour(const UITextCounterClip& clip)
    : ClipFractionBehaviour(clip.curveType, clip.curve, 0.5),
      startValue(clip.startValue),
      endValue(clip.endValue),
      format(clip.format),
      clip_(clip) {}

std::unique_ptr<animation::PlayableBehaviour> UITextCounterClip::CreateBehaviour(
    animation::TimelinePlayer&) const {
  return std::make_unique<UITextCounterBehaviour>(*this);
}

void UITextCounterBehaviour::Show(const Frame& frame, float fraction) {
  ui::Text* text = BoundAs<ui::Text>(frame.binding);
  if (text == nullptr)
    return;
  const float raw = startValue + (endValue - startValue) * fraction;
  // Three decimals, halves to even.
  const float value = static_cast<float>(std::nearbyint(static_cast<double>(raw) * 1000) / 1000);
  if (text_.Changes(text->text(), format, value))
    text->SetText(text_.last());
  // An event nobody hears would still cost a shared count a frame.
  if (clip_.onUpdate_.HasSubscribers())
    clip_.onUpdate_.Invoke(value);
}

// --- world text ---

WorldTextCounterBehaviour::WorldTextCounterBehaviour(const WorldTextCounterClip& clip)
    : ClipFractionBehaviour(clip.curveType, clip.curve, 0.5),
      startValue(clip.startValue),
      endValue(clip.endValue),
      format(clip.format) {}

std::unique_ptr<animation::PlayableBehaviour> WorldTextCounterClip::CreateBehaviour(
    animation::TimelinePlayer&) const {
  return std::make_unique<WorldTextCounterBehaviour>(*this);
}

void WorldTextCounterBehaviour::Show(const Frame& frame, float fraction) {
  render::TextMesh* text = BoundAs<render::TextMesh>(frame.binding);
  if (text == nullptr)
    return;
  const double raw = startValue + static_cast<double>(endValue - startValue) * fraction;
  // Halves to even; the fraction is within [0, 1] or the authored curve's, kept within int.
  const double rounded = std::nearbyint(raw);
  const int value = rounded >= 2147483647.0    ? 2147483647
                    : rounded <= -2147483648.0 ? -2147483647 - 1
                                               : static_cast<int>(rounded);
  if (text_.Changes(text->text, format, value))
    text->text.assign(text_.last());
}

}  // namespace zorrel::screens
