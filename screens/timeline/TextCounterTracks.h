// Timeline tracks that count a number up or down in a text while their clip plays: the coin
// total of a reward page on a UI text, a price over a station on a world-space text. A clip
// holds the settings (its template); the player makes a fresh behaviour from it every time it
// builds its graph, so values set on the clip apply from the next start after a stop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/compile.h>
#include <fmt/format.h>

#include "platform/animation/Timeline.h"
#include "platform/engine/Event.h"
#include "screens/timeline/TimelineCurve.h"

namespace zorrel::ui {
class Text;
}
namespace zorrel::render {
class TextMesh;
}

namespace zorrel::screens {

// Writes a counter's value into its text through a reused buffer, and only when the text
// changes. A format that is no valid format text is logged once and leaves the text alone.
class CounterText {
 public:
  // True when `value` in `format` reads differently from `current`; the new text is then
  // last() (valid until the next call).
  template <class V>
  bool Changes(std::string_view current, const std::string& format, V value) {
    if (broken_)
      return false;
    buffer_.clear();
    if (format == "{0}") {
      // The default format, written without parsing it each frame: the same text.
      fmt::format_to(std::back_inserter(buffer_), FMT_COMPILE("{}"), value);
      return last() != current;
    }
    try {
      fmt::vformat_to(std::back_inserter(buffer_), fmt::string_view(format),
                      fmt::make_format_args(value));
    } catch (const fmt::format_error& error) {
      Broken(format, error.what());
      return false;
    }
    return last() != current;
  }
  std::string_view last() const { return {buffer_.data(), buffer_.size()}; }

 private:
  void Broken(const std::string& format, const char* why);
  fmt::memory_buffer buffer_;
  bool broken_ = false;
};

class UITextCounterClip;

class UITextCounterBehaviour final : public ClipFractionBehaviour {
 public:
  explicit UITextCounterBehaviour(const UITextCounterClip& clip);
  float startValue = 0;
  float endValue = 0;
  std::string format = "{0}";

 private:
  void Show(const Frame& frame, float fraction) override;
  const UITextCounterClip& clip_;
  CounterText text_;
};

class UITextCounterClip final : public animation::ClipAsset {
 public:
  float startValue = 0;
  float endValue = 0;
  TimelineCurve curveType = TimelineCurve::Linear;
  std::vector<animation::Keyframe> curve;  // over the clip's own time, for Custom
  std::string format = "{0}";

  // Raised with the value each frame the counter shows one.
  EventSink<float> onUpdate() const { return onUpdate_.Sink(); }
  std::unique_ptr<animation::PlayableBehaviour> CreateBehaviour(
      animation::TimelinePlayer& player) const override;

 private:
  friend class UITextCounterBehaviour;
  mutable Event<float> onUpdate_;
};
ZORREL_REFLECT(UITextCounterClip, startValue, endValue, curveType, curve, format)

class UITextCounterTrack final : public animation::CustomTrackKind {};

class WorldTextCounterClip;

class WorldTextCounterBehaviour final : public ClipFractionBehaviour {
 public:
  explicit WorldTextCounterBehaviour(const WorldTextCounterClip& clip);
  int startValue = 0;
  int endValue = 0;
  std::string format = "{0}";

 private:
  void Show(const Frame& frame, float fraction) override;
  CounterText text_;
};

class WorldTextCounterClip final : public animation::ClipAsset {
 public:
  int startValue = 0;
  int endValue = 0;
  TimelineCurve curveType = TimelineCurve::Linear;
  std::vector<animation::Keyframe> curve;
  std::string format = "{0}";

  std::unique_ptr<animation::PlayableBehaviour> CreateBehaviour(
      animation::TimelinePlayer& player) const override;
};
ZORREL_REFLECT(WorldTextCounterClip, startValue, endValue, curveType, curve, format)

class WorldTextCounterTrack final : public animation::CustomTrackKind {};

}  // namespace zorrel::screens
