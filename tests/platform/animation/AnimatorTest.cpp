#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Json.h"
#include "tests/support/HostFixture.h"

namespace zorrel::animation {
namespace {

class Footsteps final : public engine::Component {
 public:
  int steps = 0;
  int hits = 0;
  void Step() { ++steps; }
  void Hit() { ++hits; }
};

std::shared_ptr<AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Attack", ParameterType::Trigger, 0}, {"Run", ParameterType::Bool, 0}};
  AnimatorLayerDef base;
  base.name = "Base";
  base.defaultState = "Idle";
  base.states = {{"Idle", 1, 1, true, {}},
                 {"Walk", 1, 1, true, {{0.25f, "Step", {}}}},
                 {"Attack", 1, 1, false, {{0.5f, "Hit", {}}}}};
  base.transitions = {{"", "Attack", {{"Attack", ConditionMode::If, 0}}, 0, false, 1},
                      {"Idle", "Walk", {{"Run", ConditionMode::If, 0}}, 0, false, 1},
                      {"Attack", "Idle", {}, 0, true, 1}};
  AnimatorLayerDef hands;
  hands.name = "Hands";
  hands.defaultWeight = 0;
  hands.states = {{"Holding", 1, 1, true, {}}};
  c->layers = {base, hands};
  return c;
}

class Animators : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    MessageRegistry::Register<Footsteps>("Step", &Footsteps::Step);
    MessageRegistry::Register<Footsteps>("Hit", &Footsteps::Hit);
  }
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::GameObject& object = engine::GameObject::Create("Courier");
  Footsteps& feet = object.AddComponent<Footsteps>();
  Animator& animator = [this]() -> Animator& {
    auto& a = object.AddComponent<Animator>();
    a.controller = Controller();
    return a;
  }();
};

TEST_F(Animators, ATriggerIsConsumedByTheTransitionItFires) {
  animator.SetTrigger("Attack");
  EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Attack")));
  animator.Advance(0.1f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Attack")));
  animator.Advance(0.1f);  // no second entry: the attack runs on
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5);
  animator.Advance(1.0f);
  EXPECT_EQ(feet.hits, 1);
  animator.Advance(0.1f);  // exit time reached: back to idle
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(Animators, ALoopingStateFiresItsEventOncePerPass) {
  animator.SetBool("Run", true);
  for (int i = 0; i < 26; ++i)
    animator.Advance(0.1f);  // 2.6 s of walking
  EXPECT_EQ(feet.steps, 3);
}

TEST_F(Animators, LayersByNameAndWeights) {
  const int hands = animator.GetLayerIndex("Hands");
  ASSERT_EQ(hands, 1);
  EXPECT_EQ(animator.GetLayerWeight(hands), 0);
  animator.SetLayerWeight(hands, 1);
  EXPECT_EQ(animator.GetLayerWeight(hands), 1);
  animator.Play("Walk", 0, 0.5f);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6);
}

// Animators of one controller share what they work out of it, never what they play.
TEST_F(Animators, OneControllerManyAnimatorsEachPlaysItsOwn) {
  auto shared = std::shared_ptr<const AnimatorController>(Controller());
  animator.controller = shared;
  auto& other = engine::GameObject::Create("Other").AddComponent<Animator>();
  other.controller = shared;
  animator.SetTrigger("Attack");
  animator.SetLayerWeight(1, 1);
  other.SetBool("Run", true);
  animator.Advance(0.1f);
  other.Advance(0.1f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_TRUE(other.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_EQ(other.GetLayerWeight(1), 0);
  EXPECT_FALSE(animator.GetBool("Run"));

  // A condition on a name the controller lacks never holds; a name given twice reads the first.
  auto odd = std::make_shared<AnimatorController>(*shared);
  odd->parameters = {{"Run", ParameterType::Bool, 0}, {"Run", ParameterType::Bool, 1}};
  odd->layers[0].transitions.push_back({"Idle", "Attack", {{"Missing", ConditionMode::IfNot, 0}}});
  other.controller = odd;
  other.Advance(0.1f);
  EXPECT_TRUE(other.GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // played from its start
  other.SetBool("Run", true);
  other.Advance(0.1f);
  EXPECT_TRUE(other.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

class AnimatorDocuments : public zorrel::testing::HostFixture {
 protected:
  // Builds a one-object document into a fresh scene; answers the error text ("" when it loaded).
  std::string Build(std::string_view bones) {
    const std::string text = R"({"objects": [{"name": "Skin", "components": [{"type": "Animator",
        "fields": {"humanBones": )" +
                             std::string(bones) + R"(}}],
        "children": [{"name": "Armature", "children": [{"name": "LeftHand"},
          {"name": "LeftFoot", "children": [{"name": "Toe"}]}]}]}]})";
    try {
      engine::SceneDocuments::Current().Build(serial::ParseJson(text), "Scenes/Test.json",
                                              engine::SceneManager::CreateScene("Test"));
    } catch (const engine::SceneDocumentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(AnimatorDocuments, HumanoidBonesAreSetByNameAndCopiedWithTheObject) {
  ASSERT_EQ(Build(R"({"LeftHand": "Armature/LeftHand", "LeftFoot": "Armature/LeftFoot"})"), "");
  engine::GameObject* skin = engine::GameObject::Find("Skin");
  ASSERT_NE(skin, nullptr);
  auto* animator = skin->GetComponent<Animator>();
  ASSERT_TRUE(animator->isHuman());
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand)->name(), "LeftHand");
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftFoot)->GetChild(0)->name(), "Toe");
  EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightFoot), nullptr);

  engine::GameObject& copy = engine::Instantiate(*skin);
  auto* copied = copy.GetComponent<Animator>();
  ASSERT_NE(copied->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
  EXPECT_EQ(&copied->GetBoneTransform(HumanBodyBones::LeftHand)->root(), &copy.transform());
}

TEST_F(AnimatorDocuments, UnknownBonesAndMissingPathsAreNamed) {
  EXPECT_NE(Build(R"({"LeftPaw": "Armature/LeftHand"})").find("'LeftPaw' is not a humanoid bone"),
            std::string::npos);
  EXPECT_NE(Build(R"({"LeftHand": ""})").find("bone 'LeftHand' needs a path"), std::string::npos);
  EXPECT_NE(Build(R"(["LeftHand"])").find("expected an object of bone name to path"),
            std::string::npos);
}

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_NEAR(line.Evaluate(1), 2, 1e-5);
  EXPECT_EQ(line.Evaluate(-1), 0);
  EXPECT_EQ(line.Evaluate(5), 4);
  EXPECT_EQ(line.LastKeyTime(), 2);
}

}  // namespace
}  // namespace zorrel::animation
