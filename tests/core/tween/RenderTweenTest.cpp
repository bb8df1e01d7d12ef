/*
 * Runs tweens on materials, sprites, world text, cameras, property blocks and a particle system,
 * and checks what they write. A test builds its target, starts tweens on it, moves time on with
 * Step(count, seconds) and reads the target back. Value tweens here last one second, so the time
 * stepped is also the progress to expect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/tween/RenderTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/WaitTweenCases.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "tests/support/HostFixture.h"

namespace zorrel::core {
namespace {

namespace TE = TweenExtensions;

class RenderTweens : public zorrel::testing::HostFixture {};

TEST_F(RenderTweens, MaterialValuesBlendFromTheirValueAtCreation) {
  auto material = std::make_shared<render::Material>();
  const int glow = render::Shader::PropertyToID("_Glow");
  const int tint = render::Shader::PropertyToID("_Tint");
  material->SetFloat(glow, 1);
  material->SetColor(tint, {0, 0, 0, 1});
  TE::DoFloat(material, glow, 3, 1);
  TE::DOColor(material, tint, {1, 0.5f, 0, 1}, 1);
  // Half way the float is 1 + (3 - 1) * 0.5 = 2 and green is 0 + 0.5 * 0.5 = 0.25.
  Step(1, 0.5f);
  EXPECT_NEAR(material->GetFloat(glow), 2.0f, 1e-5f);
  EXPECT_NEAR(material->GetColor(tint).g, 0.25f, 1e-5f);
  Step(1, 0.5f);
  EXPECT_EQ(material->GetFloat(glow), 3.0f);
  EXPECT_EQ(material->GetColor(tint), (render::Color{1, 0.5f, 0, 1}));
}

TEST_F(RenderTweens, AColourTweenReportsEachBlendAndEndsOnItsResult) {
  render::Color seen{};
  Tween::DoColor({0, 0, 0, 0}, {1, 1, 1, 1}, 1, [&](render::Color c) { seen = c; });
  Step(1, 0.25f);
  EXPECT_NEAR(seen.a, 0.25f, 1e-5f);
  // This step overshoots to 1.25 s, yet the last report must be exactly the end colour, not a
  // blend past it.
  Step(1, 1.0f);
  EXPECT_EQ(seen, (render::Color{1, 1, 1, 1}));
}

TEST_F(RenderTweens, SpritesWorldTextsAndCamerasBlendTheirValues) {
  auto& sprite = Make("Coin").AddComponent<render::SpriteRenderer>();
  auto& price = Make("Price").AddComponent<render::TextMesh>();
  auto& camera = Make("Camera").AddComponent<render::Camera>();
  price.fontSize = 10;
  TE::DOFade(sprite, 0.0f, 1);
  TE::DOColor(price, {0, 0, 0, 1}, 1);
  TE::DOFontSize(price, 20, 1);
  TE::DOSize(camera, 9, 1);
  TE::DOFieldOfView(camera, 40, 1);
  // At 0.55 the font size would be 15.5, but 15 is expected because the fraction is dropped. The
  // camera starts at size 5 and view 60: 5 + 4 * 0.55 = 7.2 and 60 - 20 * 0.55 = 49.
  Step(1, 0.55f);
  EXPECT_NEAR(sprite.color.a, 0.45f, 1e-5f);
  EXPECT_NEAR(price.color.r, 0.45f, 1e-5f);
  EXPECT_EQ(price.fontSize, 15.0f);
  EXPECT_NEAR(camera.orthographicSize, 7.2f, 1e-4f);
  EXPECT_NEAR(camera.fieldOfView, 49.0f, 1e-4f);
}

TEST_F(RenderTweens, APropertyBlockTweenKeepsTheRenderersOtherOverrides) {
  auto& body = Make("Body").AddComponent<render::MeshRenderer>();
  const int flash = render::Shader::PropertyToID("_Flash");
  const int hue = render::Shader::PropertyToID("_Hue");
  render::MaterialPropertyBlock block;
  block.SetFloat(hue, 0.3f);
  body.SetPropertyBlock(block);
  {
    render::MaterialPropertyBlock scratch;  // the caller lets its block go at once
    TE::DOPropertyBlockFloat(body, flash, scratch, 1.0f, 1);
  }
  Step(1, 0.5f);
  render::MaterialPropertyBlock seen;
  body.GetPropertyBlock(seen);
  EXPECT_NEAR(seen.GetFloat(flash), 0.5f, 1e-5f);
  EXPECT_NEAR(seen.GetFloat(hue), 0.3f, 1e-5f);
  TE::DOPropertyBlockColor(body, flash, seen, {1, 1, 1, 1}, 1);
  Step(1, 1.0f);
  body.GetPropertyBlock(seen);
  EXPECT_EQ(seen.GetColor(flash), (render::Color{1, 1, 1, 1}));
}

TEST_F(RenderTweens, WaitingForAParticleEffectEndsWhenItHasDiedOut) {
  auto& smoke = Make("Smoke").AddComponent<render::ParticleSystem>();
  // A looping effect would keep emitting and the wait would not end. Here emission lasts 0.5 s and
  // the last puffs live 0.5 s more, so the end lies between the checks at 0.5 s and 1.5 s.
  smoke.main().loop = false;
  smoke.main().duration = 0.5f;
  smoke.main().startLifetime = 0.5f;
  smoke.Play();
  bool ended = false;
  TE::WaitForEnd(smoke)->OnComplete([&] { ended = true; });
  Step(5, 0.1f);
  EXPECT_FALSE(ended);  // still emitting, then its last puffs fade
  Step(10, 0.1f);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace zorrel::core
