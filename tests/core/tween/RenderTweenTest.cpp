#include <gtest/gtest.h>

#include <memory>

#include "core/tween/RenderTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/render/Material.h"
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
  Step(1, 1.0f);
  EXPECT_EQ(seen, (render::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace zorrel::core
