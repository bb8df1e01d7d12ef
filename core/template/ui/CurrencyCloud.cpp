/*
 * Plays bursts of pooled icons that scatter from a source, pause and fly into a target, plus a
 * floating text on one shared label. Initialise builds a pool per cloud and indexes it by name
 * hash; SpawnCurrency starts a burst whose tweens share one cancellation token. A cloud has one
 * current burst, and a new one recalls the previous before reusing its icons.
 */
#include "core/template/ui/CurrencyCloud.h"

#include <fmt/format.h>

#include "core/template/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/UiTweenCases.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace zorrel::core {

namespace TE = TweenExtensions;

namespace {
struct CurrencyCloudState {
  engine::Ref<CurrencyCloud> instance;
};
CurrencyCloudState& State() {
  return engine::Host::Current().Get<CurrencyCloudState>();
}

}  // namespace

// What the icons of one burst share.
struct CloudBurst {
  CancellationSource flight;
  SimpleCallback onHit;
  bool hit = false;
  int arrived = 0;

  void Hit() {
    if (hit)
      return;
    // Set before the call, so a callback that leads back here does not run twice.
    hit = true;
    if (onHit)
      onHit();
  }
  // The icons stop flying; whoever waited for the first hit is told now, so nothing waiting on
  // it (a counter, a reward) is lost.
  void Recall() {
    flight.Cancel();
    Hit();
  }
};

CurrencyCloud* CurrencyCloud::Instance() {
  return State().instance.Get();
}

int CurrencyCloud::StringToHash(std::string_view cloudName) {
  return animation::Animator::StringToHash(cloudName);
}

void CurrencyCloud::Initialise() {
  State().instance = this;
  floatingCloudCasesLink.clear();
  for (auto& cloud : floatingCloudCases) {
    const int hash = StringToHash(cloud.name);
    // The first cloud with a given hash keeps it; a later one is skipped and gets no pool here.
    if (floatingCloudCasesLink.contains(hash)) {
      engine::Debug::LogError("Cloud " + cloud.name + " already registered!");
      continue;
    }
    cloud.Pool = std::make_unique<core::Pool>(
        PoolSettings("FloatingCloud_" + cloud.name, cloud.prefab.Get(), 10, true, nullptr));
    // The map stores addresses of the cases, so they must not move in memory after this.
    floatingCloudCasesLink.emplace(hash, &cloud);
  }
}

void CurrencyCloud::SpawnCurrency(std::string_view key, ui::RectTransform& rectTransform,
                                  ui::RectTransform& targetTransform, int elementsAmount,
                                  std::string_view text, SimpleCallback onCurrencyHittedTarget) {
  SpawnCurrency(StringToHash(key), rectTransform, targetTransform, elementsAmount, text,
                std::move(onCurrencyHittedTarget));
}

void CurrencyCloud::SpawnCurrency(int hash, ui::RectTransform& rectTransform,
                                  ui::RectTransform& targetTransform, int elementsAmount,
                                  std::string_view text, SimpleCallback onCurrencyHittedTarget) {
  CurrencyCloud* self = Instance();
  const auto it = self == nullptr ? decltype(self->floatingCloudCasesLink)::iterator{}
                                  : self->floatingCloudCasesLink.find(hash);
  if (self == nullptr || it == self->floatingCloudCasesLink.end()) {
    engine::Debug::LogError(fmt::format("Cloud with hash {0} isn't registered!", hash));
    return;
  }
  FloatingCloudCase& cloud = *it->second;

  // Recall comes before the icons return to the pool: otherwise tweens of the old burst would go
  // on moving icons the new one has taken.
  if (cloud.burst)
    cloud.burst->Recall();
  auto burst = std::make_shared<CloudBurst>();
  burst->onHit = std::move(onCurrencyHittedTarget);
  cloud.burst = burst;
  const CancellationToken lifetime = burst->flight.Token();

  // Icons were parented to the target of their last burst, so they are moved back under the pool's
  // container as well.
  cloud.Pool->ReturnToPoolEverything(true);
  if (cloud.appearAudioClip)
    AudioController::PlaySound(cloud.appearAudioClip);

  rectTransform.SyncTransform();
  const glm::vec3 source = rectTransform.transform().position();
  engine::Ref<ui::RectTransform> target(targetTransform);
  engine::Random& random = engine::Host::Current().random();
  const audio::AudioClipPtr collect = cloud.collectAudioClip;

  for (int i = 0; i < elementsAmount; ++i) {
    engine::GameObject* icon = cloud.Pool->GetPooledObject();
    if (icon == nullptr)
      continue;
    auto* rect = icon->GetComponent<ui::RectTransform>();
    auto* image = icon->GetComponent<ui::Image>();
    engine::Transform& transform = icon->transform();
    // A fresh copy takes its template's rectangle first, so the placing below is what stays.
    if (rect != nullptr)
      rect->SyncTransform();
    transform.SetParent(&targetTransform.transform());
    transform.SetPosition(source);
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    // A reused icon still has the 0.3 scale at which its last flight ended.
    transform.SetLocalScale(glm::vec3(1));
    if (image != nullptr) {
      image->color = {1, 1, 1, 0};
      TE::DOFade(*image, 1.0f, {0.2f, 0, true})->SetLifetime(lifetime);
    }
    if (rect == nullptr)
      continue;
    // Read after the icon was placed at the source, so the scatter is centred there. With a radius
    // of 200, a random point (0.5, -0.25) shifts the icon by (100, -50).
    const glm::vec2 scatter =
        rect->anchoredPosition() + random.InsideUnitCircle() * cloud.cloudRadius;
    // Each icon draws its own time, which staggers the arrivals: scatter, 0.1 pause and 0.5 flight
    // add up to between 1.2 and 1.4.
    const float scatterTime = random.Range(0.6f, 0.8f);
    engine::Ref<engine::GameObject> iconRef(icon);
    // Runs once per icon that lands. Hit passes only the first landing on to the caller, while the
    // arrival index raises the last sound argument from 0.90 by 0.01 per icon. Deactivating the
    // icon frees it for the pool.
    auto arrive = [burst, iconRef, target, collect] {
      const int index = burst->arrived++;
      burst->Hit();
      if (collect)
        AudioController::PlaySound(collect, 1, 0.9f + 0.01f * static_cast<float>(index));
      if (ui::RectTransform* counter = target.Get()) {
        TE::DOScale(*counter, 1.2f, {0.15f, 0, true})->OnComplete([target] {
          if (ui::RectTransform* alive = target.Get())
            TE::DOScale(*alive, 1.0f, {0.1f, 0, true});
        });
      }
      if (engine::GameObject* alive = iconRef.Get())
        alive->SetActive(false);
    };
    auto flyIn = [iconRef, lifetime, arrive] {
      engine::GameObject* alive = iconRef.Get();
      if (alive == nullptr || lifetime.IsCancelled())
        return;
      TE::DOScale(alive->transform(), 0.3f, {0.5f, 0, true})
          ->SetEasing(Ease::Type::ExpoIn)
          ->SetLifetime(lifetime);
      // The icon is a child of the target, so local zero is the target's own origin, and the
      // flight still ends there if the target moves.
      TE::DOLocalMove(alive->transform(), glm::vec3(0), {0.5f, 0, true})
          ->SetEasing(Ease::Type::SineIn)
          ->SetLifetime(lifetime)
          ->OnComplete(arrive);
    };
    TE::DOAnchoredPosition(*rect, scatter, {scatterTime, 0, true})
        ->SetEasing(Ease::Type::CubicOut)
        ->SetLifetime(lifetime)
        ->OnComplete([flyIn, lifetime] {
          // The pause carries the token too, so a recall during it prevents the flight from
          // starting.
          if (auto wait = Tween::DelayedCall(0.1f, flyIn, true))
            wait->SetLifetime(lifetime);
        });
  }

  if (!text.empty())
    self->PopText(text, targetTransform, source, 0.5f);
}

void CurrencyCloud::FloatingText(std::string_view text, ui::RectTransform& targetRectTransform,
                                 glm::vec3 position, int fontSize) {
  CurrencyCloud* self = Instance();
  if (self == nullptr || text.empty())
    return;
  // The label is shared and keeps this size, so later currency texts use it as well.
  if (ui::Text* label = self->floatingText.Get())
    label->fontSize = static_cast<float>(fontSize);
  self->PopText(text, targetRectTransform, position, 1.2f);
}

// Grows the label from 0 to full size in 0.3, then fades it while it rises by 0.1, and finally
// deactivates it. With FloatingText's fade of 1.2 that takes 1.5 in all. Each stage checks the
// label again, because it may be destroyed between them.
void CurrencyCloud::PopText(std::string_view text, ui::RectTransform& target, glm::vec3 position,
                            float fadeTime) {
  ui::Text* label = floatingText.Get();
  if (label == nullptr)
    return;
  engine::GameObject& object = label->gameObject();
  engine::Transform& transform = object.transform();
  object.SetActive(true);
  label->SetText(text);
  transform.SetLocalScale(glm::vec3(0));
  transform.SetParent(&target.transform());
  transform.SetAsLastSibling();
  transform.SetPosition(position);
  // The previous fade left the alpha at 0.
  label->color.a = 1;
  engine::Ref<ui::Text> ref(label);
  TE::DOScale(transform, 1.0f, 0.3f)->SetEasing(Ease::Type::CubicOut)->OnComplete([ref, fadeTime] {
    ui::Text* alive = ref.Get();
    if (alive == nullptr)
      return;
    TE::DOFade(*alive, 0.0f, fadeTime)->SetEasing(Ease::Type::ExpoIn)->OnComplete([ref] {
      if (ui::Text* done = ref.Get())
        done->gameObject().SetActive(false);
    });
    TE::DOMoveY(alive->transform(), alive->transform().position().y + 0.1f, fadeTime)
        ->SetEasing(Ease::Type::QuadIn);
  });
}

// Cancels the flights without Recall, so callbacks still waiting for a first hit are not run from
// here.
void CurrencyCloud::OnDestroy() {
  for (auto& cloud : floatingCloudCases) {
    if (cloud.burst)
      cloud.burst->flight.Cancel();
  }
  if (State().instance == this)
    State().instance.Reset();
}

}  // namespace zorrel::core
