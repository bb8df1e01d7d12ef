/*
 * Tests the ExtensionMethod helpers that create and bind item presenters, append them to a list
 * once their views have loaded, compare boxes, set localized text and announce a manually placed
 * screen. CardPresenter records each model it is bound to, and the fixture supplies a template for
 * each of its two card keys. Views load over several frames, so the tests step the host and check
 * the state before and after a load has finished.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/LocalizationService.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/LocalizationTable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/adapters/BaseUIItemPresenter.h"
#include "screens/extensions/ExtensionMethod.h"
#include "screens/widgets/QuorText.h"
#include "tests/screens/ScreenFixture.h"

namespace zorrel::screens::extension_test {

// The fixture's templates name this component by a string, so it has to be registered before one
// is instantiated.
class CardView final : public engine::Component, public IUIView {};
ZORREL_REFLECT(CardView)
inline const bool kCardViewRegistered =
    (engine::ComponentRegistry::Global().Register<CardView>(), true);

// Loads the template named by its model's card.
class CardPresenter final : public BaseUIItemPresenter<CardView, std::string> {
 public:
  using Inject = di::Inject<core::IGameAssets>;
  explicit CardPresenter(core::IGameAssets& assets) : BaseUIItemPresenter(assets) {}
  // Lets two presenters of the same class load different templates, which the loading order test
  // relies on.
  void UseTemplate(std::string key) { templatePath_ = std::move(key); }
  void BindData(const std::string& model) override { bound.push_back(model); }
  std::vector<std::string> bound;
};

class Extensions : public testing::ScreenFixture {
 protected:
  engine::LogCapture log;
  Extensions() {
    for (const char* key : {"CardA", "CardB"}) {
      // Each key needs both parts: the template's contents and an asset entry under the same key.
      templates_[key] = {{"name", key},
                         {"components", {{{"type", "RectTransform"}}, {{"type", "CardView"}}}}};
      assets::Addressables::Current().AddEntry({key, "", "GameObject", {}, serial::Json::object()});
    }
  }
  std::unique_ptr<CardPresenter> Card(const char* key) {
    auto card = project().Instantiate<CardPresenter>();
    card->UseTemplate(key);
    return card;
  }
  engine::Transform& Parent() { return *Root("Show"); }
};

TEST_F(Extensions, APresenterThatIsSetOnlyBindsItsModel) {
  std::unique_ptr<CardPresenter> card;
  auto& first = Make("First").AddComponent<CardView>();
  ExtensionMethod::InstantiateUIPresenter(project(), card, first, std::string("gold"));
  CardPresenter* made = card.get();
  auto& second = Make("Second").AddComponent<CardView>();
  // The presenter already exists, so the second view is ignored and just the model is bound: gold,
  // then gems.
  ExtensionMethod::InstantiateUIPresenter(project(), card, second, std::string("gems"));
  EXPECT_EQ(card.get(), made);
  EXPECT_EQ(card->View(), &first);
  EXPECT_EQ(card->bound, (std::vector<std::string>{"gold", "gems"}));
}

TEST_F(Extensions, AddAppendsInTheOrderTheViewsFinishLoading) {
  auto warm = Card("CardB");
  auto warming = warm->SetView(Parent());
  Step(2);  // CardB's template is loaded from now on
  ASSERT_TRUE(warming.IsDone());
  CancellationSource owner;
  std::vector<std::unique_ptr<CardPresenter>> list;
  auto slow = Card("CardA");
  auto fast = Card("CardB");
  // The raw pointers identify the presenters after ownership has moved into Add.
  CardPresenter* a = slow.get();
  CardPresenter* b = fast.get();
  ExtensionMethod::Add(list, std::move(slow), Parent(), std::string("a"), owner.Token());
  ExtensionMethod::Add(list, std::move(fast), Parent(), std::string("b"), owner.Token());
  // No frame has passed: CardB's template was loaded earlier, so b is in at once while a still
  // waits for CardA.
  ASSERT_EQ(list.size(), 1u);
  Step(2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].get(), b);
  EXPECT_EQ(list[1].get(), a);
  EXPECT_EQ(a->bound, std::vector<std::string>{"a"});
  EXPECT_NE(a->View(), nullptr);
}

TEST_F(Extensions, AddWhoseOwnerIsGoneAppendsNothingAndLeavesNoView) {
  CancellationSource owner;
  // Held by pointer so the test can free the list while the load is pending; a late append would
  // write to freed memory.
  auto list = std::make_unique<std::vector<std::unique_ptr<CardPresenter>>>();
  ExtensionMethod::Add(*list, Card("CardA"), Parent(), std::string("a"), owner.Token());
  owner.Cancel();
  list.reset();  // the owner's list goes with it
  Step(3);
  EXPECT_EQ(Parent().childCount(), 0);
}

TEST_F(Extensions, BoxesThatTouchOverlap) {
  struct Case {
    physics::Aabb b;
    bool overlaps;
  };
  const physics::Aabb a{{0, 0, 0}, {1, 1, 1}};
  // The first box shares the face x = 1 with a, the second overlaps it from 0.5 to 1, and the
  // third leaves a gap of 0.01 along z.
  for (const Case& c :
       {Case{{{1, 0, 0}, {2, 1, 1}}, true}, Case{{{0.5f, 0.5f, 0.5f}, {3, 3, 3}}, true},
        Case{{{0, 0, 1.01f}, {1, 1, 2}}, false}}) {
    EXPECT_EQ(ExtensionMethod::CheckObjectOnBound(nullptr, a, c.b), c.overlaps);
  }
}

TEST_F(Extensions, LocalizedTextSetters) {
  sdk::LanguageSetter setter;
  sdk::LocalizationTable::Current().LoadText("Key,English\nok,OK\n", "Terms.csv");
  core::LocalizationService languages(project().Resolve<core::IGameAssets>(), setter);
  const render::Color red{1, 0, 0, 1};
  struct Case {
    const char* key;
    render::Color given, after;
    const char* shown;
  };
  // An all-zero colour keeps the text's red, while blue replaces it; a key without a term is shown
  // as it stands.
  for (const Case& c :
       {Case{"ok", {0, 0, 0, 0}, red, "OK"}, Case{"ok", {0, 0, 1, 1}, {0, 0, 1, 1}, "OK"},
        Case{"no_term", {0, 0, 0, 0}, red, "no_term"}}) {
    SCOPED_TRACE(c.key);
    auto& text = Make("Label").AddComponent<ui::Text>();
    text.color = red;
    text.gameObject().AddComponent<QuorText>();
    ExtensionMethod::SetTextLocalization(text, c.key, c.given);
    EXPECT_EQ(text.text(), c.shown);
    EXPECT_EQ(text.color, c.after);
  }
  auto& plain = Make("PlainLabel").AddComponent<ui::Text>();
  // Without a QuorText beside it the text is left empty and a log line names the object.
  ExtensionMethod::SetTextLocalization(plain, "ok");
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "PlainLabel have no QuorTextPro"));
  EXPECT_EQ(plain.text(), "");
}

TEST_F(Extensions, AManualScreenIsBoundOnceAsItsContainerStarts) {
  engine::GameObject& view = engine::Instantiate(
      engine::SceneDocuments::Current().Prototype("ScreenAView"), &Parent(), false);
  view.SetName("ScreenAView");  // as the scene's designer placed it
  int fired = 0;
  // Counts 1 for a signal with the flag and 100 without, so a total of 1 means exactly one signal,
  // flag set; a repeat would give 2.
  const Subscription heard = bus().Subscribe<ManualInitScreenSignal>(
      [&fired](const ManualInitScreenSignal& s) { fired += s.IncludingBindData ? 1 : 100; });
  di::Context scene(&project());
  scene.Install(
      [](di::Container& c) { ExtensionMethod::InitScreenManually<testing::ScreenA>(c, true); });
  EXPECT_EQ(fired, 0);
  scene.Start();
  EXPECT_EQ(fired, 1);
  // Resolving hands back the presenter bound at the start and fires no second signal.
  auto& presenter = scene.container().Resolve<testing::ScreenA>();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(presenter.View.Get(), view.GetComponent<testing::ProbeView>());
  EXPECT_EQ(testing::Journal(), std::vector<std::string>{"ScreenA bind"});
  scene.Stop();
}

}  // namespace zorrel::screens::extension_test
