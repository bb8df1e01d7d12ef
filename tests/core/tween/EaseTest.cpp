/*
 * Checks the built-in easing functions against a table of expected values, and the custom easings
 * that are built from animation curves. Built-in easings are pure functions of p chosen by an enum
 * value, and they can be reached both through Interpolate and through a function object. Custom
 * easings are registered with Initialise, found by name or by the hash of the name, and stretched
 * so that p from 0 to 1 covers the whole curve. The tests with custom easings create a Host first,
 * because the registrations last only as long as one run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/tween/Ease.h"
#include "core/tween/EasingCurve.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Host.h"

namespace zorrel::core {
namespace {

struct EasingCase {
  Ease::Type type;
  // Progress through the easing, from 0 to 1. Samples at 4/11, 8/11 and the mirrored 7/11 lie
  // where the bounce curves change from one parabola to the next, where a wrong comparison would
  // pick the wrong piece.
  float p;
  // May lie outside 0 to 1, since the elastic and back curves overshoot. Mirrored curves can be
  // checked against each other: BounceIn at 0.5 is 1 − BounceOut at 0.5, so 1 − 0.71875 = 0.28125.
  float expected;
  // Leaves room for single-precision rounding against expected values worked out in double. A row
  // can set it to zero to demand the exact float, as the BounceOut row at 4/11 does to tell its
  // two branches apart.
  float tolerance = 2e-6f;
};

// Expected values worked out independently in double precision from the textbook formulas; the
// extra points sit on the branch thresholds of the in-out and bounce curves.
const EasingCase kEasingCases[] = {
    {Ease::Type::Linear, 0.0f, 0.0f},
    {Ease::Type::Linear, 0.25f, 0.25f},
    {Ease::Type::Linear, 0.5f, 0.5f},
    {Ease::Type::Linear, 1.0f, 1.0f},
    {Ease::Type::QuadIn, 0.0f, 0.0f},
    {Ease::Type::QuadIn, 0.25f, 0.0625f},
    {Ease::Type::QuadIn, 0.5f, 0.25f},
    {Ease::Type::QuadIn, 1.0f, 1.0f},
    {Ease::Type::QuadOut, 0.0f, 0.0f},
    {Ease::Type::QuadOut, 0.25f, 0.4375f},
    {Ease::Type::QuadOut, 0.5f, 0.75f},
    {Ease::Type::QuadOut, 1.0f, 1.0f},
    {Ease::Type::QuadOutIn, 0.0f, 0.0f},
    {Ease::Type::QuadOutIn, 0.25f, 0.125f},
    {Ease::Type::QuadOutIn, 0.75f, 0.875f},
    {Ease::Type::QuadOutIn, 0.5f, 0.5f},
    {Ease::Type::QuadOutIn, 1.0f, 1.0f},
    {Ease::Type::CubicIn, 0.0f, 0.0f},
    {Ease::Type::CubicIn, 0.25f, 0.015625f},
    {Ease::Type::CubicIn, 0.5f, 0.125f},
    {Ease::Type::CubicIn, 1.0f, 1.0f},
    {Ease::Type::CubicOut, 0.0f, 0.0f},
    {Ease::Type::CubicOut, 0.25f, 0.578125f},
    {Ease::Type::CubicOut, 0.5f, 0.875f},
    {Ease::Type::CubicOut, 1.0f, 1.0f},
    {Ease::Type::CubicInOut, 0.0f, 0.0f},
    {Ease::Type::CubicInOut, 0.25f, 0.0625f},
    {Ease::Type::CubicInOut, 0.75f, 0.9375f},
    {Ease::Type::CubicInOut, 0.5f, 0.5f},
    {Ease::Type::CubicInOut, 1.0f, 1.0f},
    {Ease::Type::QuartIn, 0.0f, 0.0f},
    {Ease::Type::QuartIn, 0.25f, 0.00390625f},
    {Ease::Type::QuartIn, 0.5f, 0.0625f},
    {Ease::Type::QuartIn, 1.0f, 1.0f},
    {Ease::Type::QuartOut, 0.0f, 0.0f},
    {Ease::Type::QuartOut, 0.25f, 0.68359375f},
    {Ease::Type::QuartOut, 0.5f, 0.9375f},
    {Ease::Type::QuartOut, 1.0f, 1.0f},
    {Ease::Type::QuartInOut, 0.0f, 0.0f},
    {Ease::Type::QuartInOut, 0.25f, 0.03125f},
    {Ease::Type::QuartInOut, 0.75f, 0.96875f},
    {Ease::Type::QuartInOut, 0.5f, 0.5f},
    {Ease::Type::QuartInOut, 1.0f, 1.0f},
    {Ease::Type::QuintIn, 0.0f, 0.0f},
    {Ease::Type::QuintIn, 0.25f, 0.0009765625f},
    {Ease::Type::QuintIn, 0.5f, 0.03125f},
    {Ease::Type::QuintIn, 1.0f, 1.0f},
    {Ease::Type::QuintOut, 0.0f, 0.0f},
    {Ease::Type::QuintOut, 0.25f, 0.762695312f},
    {Ease::Type::QuintOut, 0.5f, 0.96875f},
    {Ease::Type::QuintOut, 1.0f, 1.0f},
    {Ease::Type::QuintInOut, 0.0f, 0.0f},
    {Ease::Type::QuintInOut, 0.25f, 0.015625f},
    {Ease::Type::QuintInOut, 0.75f, 0.984375f},
    {Ease::Type::QuintInOut, 0.5f, 0.5f},
    {Ease::Type::QuintInOut, 1.0f, 1.0f},
    {Ease::Type::SineIn, 0.0f, 0.0f},
    {Ease::Type::SineIn, 0.25f, 0.0761204675f},
    {Ease::Type::SineIn, 0.5f, 0.292893219f},
    {Ease::Type::SineIn, 1.0f, 1.0f},
    {Ease::Type::SineOut, 0.0f, 0.0f},
    {Ease::Type::SineOut, 0.25f, 0.382683432f},
    {Ease::Type::SineOut, 0.5f, 0.707106781f},
    {Ease::Type::SineOut, 1.0f, 1.0f},
    {Ease::Type::SineInOut, 0.0f, 0.0f},
    {Ease::Type::SineInOut, 0.25f, 0.146446609f},
    {Ease::Type::SineInOut, 0.5f, 0.5f},
    {Ease::Type::SineInOut, 1.0f, 1.0f},
    {Ease::Type::CircIn, 0.0f, 0.0f},
    {Ease::Type::CircIn, 0.25f, 0.0317541634f},
    {Ease::Type::CircIn, 0.5f, 0.133974596f},
    {Ease::Type::CircIn, 1.0f, 1.0f},
    {Ease::Type::CircOut, 0.0f, 0.0f},
    {Ease::Type::CircOut, 0.25f, 0.661437828f},
    {Ease::Type::CircOut, 0.5f, 0.866025404f},
    {Ease::Type::CircOut, 1.0f, 1.0f},
    {Ease::Type::CircInOut, 0.0f, 0.0f},
    {Ease::Type::CircInOut, 0.25f, 0.0669872981f},
    {Ease::Type::CircInOut, 0.75f, 0.933012702f},
    {Ease::Type::CircInOut, 0.5f, 0.5f},
    {Ease::Type::CircInOut, 1.0f, 1.0f},
    {Ease::Type::ExpoIn, 0.0f, 0.0f},
    {Ease::Type::ExpoIn, 0.25f, 0.00552427173f},
    {Ease::Type::ExpoIn, 0.5f, 0.03125f},
    {Ease::Type::ExpoIn, 1.0f, 1.0f},
    {Ease::Type::ExpoOut, 0.0f, 0.0f},
    {Ease::Type::ExpoOut, 0.25f, 0.823223305f},
    {Ease::Type::ExpoOut, 0.5f, 0.96875f},
    {Ease::Type::ExpoOut, 1.0f, 1.0f},
    {Ease::Type::ExpoInOut, 0.0f, 0.0f},
    {Ease::Type::ExpoInOut, 0.25f, 0.015625f},
    {Ease::Type::ExpoInOut, 0.75f, 0.984375f},
    {Ease::Type::ExpoInOut, 0.5f, 0.5f},
    {Ease::Type::ExpoInOut, 1.0f, 1.0f},
    {Ease::Type::ElasticIn, 0.0f, 0.0f},
    {Ease::Type::ElasticIn, 0.25f, -0.00510376158f},
    {Ease::Type::ElasticIn, 0.5f, -0.0220970869f},
    {Ease::Type::ElasticIn, 1.0f, 1.0f},
    {Ease::Type::ElasticOut, 0.0f, 0.0f},
    {Ease::Type::ElasticOut, 0.25f, 0.932350487f},
    {Ease::Type::ElasticOut, 0.5f, 1.02209709f},
    {Ease::Type::ElasticOut, 1.0f, 1.0f},
    {Ease::Type::ElastinInOut, 0.0f, 0.0f},
    {Ease::Type::ElastinInOut, 0.25f, -0.0110485435f},
    {Ease::Type::ElastinInOut, 0.75f, 1.01104854f},
    {Ease::Type::ElastinInOut, 0.5f, 0.5f},
    {Ease::Type::ElastinInOut, 1.0f, 1.0f},
    {Ease::Type::BackIn, 0.0f, 0.0f},
    {Ease::Type::BackIn, 0.25f, -0.161151695f},
    {Ease::Type::BackIn, 0.5f, -0.375f},
    {Ease::Type::BackIn, 1.0f, 1.0f},
    {Ease::Type::BackOut, 0.0f, 1.11022302e-16f},
    {Ease::Type::BackOut, 0.25f, 1.10845509f},
    {Ease::Type::BackOut, 0.5f, 1.375f},
    {Ease::Type::BackOut, 1.0f, 1.0f},
    {Ease::Type::BackInOut, 0.0f, 0.0f},
    {Ease::Type::BackInOut, 0.25f, -0.1875f},
    {Ease::Type::BackInOut, 0.75f, 1.1875f},
    {Ease::Type::BackInOut, 0.5f, 0.5f},
    {Ease::Type::BackInOut, 1.0f, 1.0f},
    {Ease::Type::BounceIn, 0.0f, -1.77635684e-15f},
    {Ease::Type::BounceIn, 7.0f / 11.0f, 3.57627861e-08f},
    {Ease::Type::BounceIn, 0.25f, 0.0411357341f},
    {Ease::Type::BounceIn, 0.5f, 0.28125f},
    {Ease::Type::BounceIn, 1.0f, 1.0f},
    {Ease::Type::BounceOut, 0.0f, 0.0f},
    // Both branches give about 1 here; only the second's single-precision value is right:
    // 363/40·p² − 99/10·p + 17/5 at the float nearest 4/11 is 1 + 2⁻²², the first gives 1.
    {Ease::Type::BounceOut, 4.0f / 11.0f, 0x1.000004p+0f, 0.0f},
    {Ease::Type::BounceOut, 8.0f / 11.0f, 0.999999955f},
    {Ease::Type::BounceOut, 0.9f, 1.00000003f},
    {Ease::Type::BounceOut, 0.25f, 0.47265625f},
    {Ease::Type::BounceOut, 0.5f, 0.71875f},
    {Ease::Type::BounceOut, 1.0f, 1.0f},
    {Ease::Type::BounceInOut, 0.0f, -8.8817842e-16f},
    {Ease::Type::BounceInOut, 2.0f / 11.0f, 0.112500009f},
    {Ease::Type::BounceInOut, 0.75f, 0.859375f},
    {Ease::Type::BounceInOut, 0.5f, 0.5f},
    {Ease::Type::BounceInOut, 1.0f, 1.0f},
};

TEST(Ease, EveryBuiltInEasingMatchesItsFormulaAtEndsThresholdsAndMiddle) {
  // Marks the types that have at least one row in the table. The loop at the end fails for a type
  // without one, so adding an easing to the enumeration also means adding rows for it.
  std::vector<bool> seen(Ease::TypeCount, false);
  for (const auto& c : kEasingCases) {
    seen[static_cast<std::size_t>(c.type)] = true;
    EXPECT_NEAR(Ease::Interpolate(c.p, c.type), c.expected, c.tolerance)
        << "easing " << static_cast<int>(c.type) << " at " << c.p;
    // Compared without a tolerance: the function object and the direct call have to give the very
    // same float.
    EXPECT_EQ(Ease::GetFunction(c.type).Interpolate(c.p), Ease::Interpolate(c.p, c.type));
  }
  for (int type = 0; type < Ease::TypeCount; ++type)
    EXPECT_TRUE(seen[type]) << type;
}

TEST(Ease, ExponentialEasingsHitTheirEndsExactly) {
  // The bare formula misses its ends: 2^(10(p − 1)) at p = 0 is 2^−10, about 0.001, and the
  // mirrored form falls short of 1 by as much. A tween that stopped there would not quite reach
  // its target, so the ends are compared exactly.
  for (auto type : {Ease::Type::ExpoIn, Ease::Type::ExpoOut, Ease::Type::ExpoInOut}) {
    EXPECT_EQ(Ease::Interpolate(0.0f, type), 0.0f);
    EXPECT_EQ(Ease::Interpolate(1.0f, type), 1.0f);
  }
}

TEST(Ease, OvershootingEasingsLeaveTheUnitRangeBetweenTheEnds) {
  // The starting values are chosen so that the samples replace them: the lowest begins at 1 and
  // the highest ones at 0.
  float backInLowest = 1;
  float elasticOutHighest = 0;
  float backOutHighest = 0;
  // Runs over p from 0.01 to 0.99 and leaves out the ends, where the curves are at 0 and 1. The
  // bounds below are loose on purpose of range, not precision: BackIn is already at −0.375 and
  // BackOut at 1.375 in the middle.
  for (int i = 1; i < 100; ++i) {
    const float p = static_cast<float>(i) / 100.0f;
    backInLowest = std::min(backInLowest, Ease::Interpolate(p, Ease::Type::BackIn));
    elasticOutHighest = std::max(elasticOutHighest, Ease::Interpolate(p, Ease::Type::ElasticOut));
    backOutHighest = std::max(backOutHighest, Ease::Interpolate(p, Ease::Type::BackOut));
  }
  EXPECT_LT(backInLowest, -0.1f);
  EXPECT_GT(elasticOutHighest, 1.05f);
  EXPECT_GT(backOutHighest, 1.1f);
}

TEST(Ease, ATypeOutsideTheEnumerationEasesLinearly) {
  // With no matching function the input comes back unchanged, so an unknown type still yields a
  // usable linear tween.
  EXPECT_EQ(Ease::Interpolate(0.3f, static_cast<Ease::Type>(99)), 0.3f);
}

TEST(Ease, ACurveEasingPlaysTheWholeCurveWhateverItsLength) {
  // A curve whose value is its time, over 0..2: the easing reads it at 0..2 as p runs 0..1.
  AnimationCurveEasingFunction easing(animation::AnimationCurve::Linear(0, 0, 2, 2));
  // The length is taken from the curve, here 2, and p is multiplied by it: 0.5 reads the curve at
  // time 1. The value is passed on as it is, so this curve ends at 2 and not at 1.
  EXPECT_FLOAT_EQ(easing.totalEasingTime, 2.0f);
  EXPECT_FLOAT_EQ(easing.Interpolate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(easing.Interpolate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(easing.Interpolate(1.0f), 2.0f);
}

TEST(Ease, CustomEasingsAreFoundByNameAndTheFirstOfANameWins) {
  engine::Host host;
  EasingSettings settings;
  // The two entries of the same name differ only in length, 2 against 4, so totalEasingTime below
  // tells which one the lookup found.
  settings.customEasingFunctions.emplace_back("Light Bounce",
                                              animation::AnimationCurve::Linear(0, 0, 2, 1));
  settings.customEasingFunctions.emplace_back("Light Bounce",
                                              animation::AnimationCurve::Linear(0, 0, 4, 1));
  settings.customEasingFunctions.emplace_back("Slow",
                                              animation::AnimationCurve::Linear(0, 0, 1, 1));
  Ease::Initialise(settings);

  const CustomEasingFunction* bounce = Ease::GetCustomEasingFunction("Light Bounce");
  ASSERT_NE(bounce, nullptr);
  EXPECT_FLOAT_EQ(bounce->totalEasingTime, 2.0f);
  // p = 0.25 reads the curve at time 0.5, and a line that climbs to 1 over 2 seconds has the value
  // 0.25 there.
  EXPECT_FLOAT_EQ(bounce->Interpolate(0.25f), 0.25f);
  // The lookup by hash reaches the same easings as the lookup by name, and HashName is what turns
  // one key into the other.
  EXPECT_EQ(Ease::GetCustomEasingFunction(Ease::HashName("Slow"))->Name(), "Slow");

  engine::LogCapture log;
  // An unknown name gives null together with an error that quotes the name, so a caller has to
  // check the result before using it.
  EXPECT_EQ(Ease::GetCustomEasingFunction("Heavy Bounce"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Heavy Bounce"));
}

TEST(Ease, ASecondInitialiseLeavesTheEasingsOfRunningTweensInPlace) {
  engine::Host host;
  EasingSettings first;
  first.customEasingFunctions.emplace_back("Light Bounce",
                                           animation::AnimationCurve::Linear(0, 0, 2, 2));
  Ease::Initialise(first);
  // What a running tween holds: the function it was given.
  const Ease::IEasingFunction* held = Ease::GetCustomEasingFunction("Light Bounce");
  ASSERT_NE(held, nullptr);

  EasingSettings second;
  // Same name as before but a different curve, of length 1 and rising to 1, so that the old and
  // the new easing can be told apart by value and by length.
  second.customEasingFunctions.emplace_back("Light Bounce",
                                            animation::AnimationCurve::Linear(0, 0, 1, 1));
  second.customEasingFunctions.emplace_back("Slow", animation::AnimationCurve::Linear(0, 0, 1, 1));
  Ease::Initialise(second);
  // At p = 0.25 the first curve is read at time 0.5 and gives 0.5, while the second would give
  // 0.25. The pointer taken before the second Initialise must stay valid and keep its old curve,
  // or a running tween would jump or read freed memory.
  EXPECT_FLOAT_EQ(held->Interpolate(0.25f), 0.5f);  // still the first settings' curve
  const CustomEasingFunction* now = Ease::GetCustomEasingFunction("Light Bounce");
  ASSERT_NE(now, nullptr);
  EXPECT_FLOAT_EQ(now->totalEasingTime, 1.0f);  // the name reaches the new settings' easing
  // Names that appear only in the second settings are added too, so a repeated Initialise is not
  // ignored.
  EXPECT_NE(Ease::GetCustomEasingFunction("Slow"), nullptr);
}

TEST(Ease, ANewRunStartsWithoutTheLastRunsCustomEasings) {
  {
    // The inner scope ends the first host before the second one is created, so the two runs follow
    // each other and do not overlap.
    engine::Host first;
    EasingSettings settings;
    settings.customEasingFunctions.emplace_back("Light Bounce",
                                                animation::AnimationCurve::Linear(0, 0, 1, 1));
    Ease::Initialise(settings);
    ASSERT_NE(Ease::GetCustomEasingFunction("Light Bounce"), nullptr);
  }
  engine::Host second;
  engine::LogCapture log;
  // Initialise has not been called in this run, so finding the name here would mean that
  // registrations had leaked from the run before.
  EXPECT_EQ(Ease::GetCustomEasingFunction("Light Bounce"), nullptr);
}

}  // namespace
}  // namespace zorrel::core
