// Currency icons flying into a counter: a burst of pooled icons appears around a source point,
// scatters, then flies into the target element, which pulses and clicks for every icon that
// lands; an optional text pops up at the source. A new burst of a cloud recalls the last one.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/template/CoreExtensions.h"
#include "core/template/pools/Pool.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zorrel::ui {
class RectTransform;
class Text;
}  // namespace zorrel::ui

namespace zorrel::core {

class CurrencyCloud : public engine::Component {
 public:
  struct FloatingCloudCase {
    std::string name;
    engine::Ref<engine::GameObject> prefab;  // an icon with a UI image
    audio::AudioClipPtr appearAudioClip;
    audio::AudioClipPtr collectAudioClip;
    float cloudRadius = 100;
    std::unique_ptr<core::Pool> Pool;

    const std::string& Name() const { return name; }
    engine::GameObject* Prefab() const { return prefab.Get(); }
    const audio::AudioClipPtr& AppearAudioClip() const { return appearAudioClip; }
    const audio::AudioClipPtr& CollectAudioClip() const { return collectAudioClip; }
    float CloudRadius() const { return cloudRadius; }

    // The running burst, recalled by the next burst of this cloud.
    std::shared_ptr<struct CloudBurst> burst;
  };

  std::vector<FloatingCloudCase> floatingCloudCases;
  engine::Ref<ui::Text> floatingText;

  void Initialise();
  static CurrencyCloud* Instance();

  static int StringToHash(std::string_view cloudName);
  static void SpawnCurrency(std::string_view key, ui::RectTransform& rectTransform,
                            ui::RectTransform& targetTransform, int elementsAmount,
                            std::string_view text, SimpleCallback onCurrencyHittedTarget = {});
  static void SpawnCurrency(int hash, ui::RectTransform& rectTransform,
                            ui::RectTransform& targetTransform, int elementsAmount,
                            std::string_view text, SimpleCallback onCurrencyHittedTarget = {});
  static void FloatingText(std::string_view text, ui::RectTransform& targetRectTransform,
                           glm::vec3 position, int fontSize = 130);

  void OnDestroy() override;

 private:
  void PopText(std::string_view text, ui::RectTransform& target, glm::vec3 position,
               float fadeTime);
  std::map<int, FloatingCloudCase*> floatingCloudCasesLink;
};

}  // namespace zorrel::core
