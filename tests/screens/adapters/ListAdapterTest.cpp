/*
 * Checks how list and grid adapters pair a few recycled row views with presenters kept per item
 * index. The fixture builds a small list in code, the tests scroll it or initialise it again, and
 * each presenter notes its calls in a shared journal under a number given in order of creation.
 * From that journal and the text left in the rows, the tests tell which presenter served which
 * item. Initialisation is asynchronous: it finishes at once on a list that has had a frame, and
 * otherwise waits for one. The last test repeats the pairing checks with two row templates of
 * different heights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/GameAssets.h"
#include "platform/di/Container.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/RectTransform.h"
#include "screens/adapters/BaseUIItemPresenter.h"
#include "screens/adapters/BasicListAdapter.h"
#include "screens/adapters/MultipleTemplatesListAdapter.h"
#include "tests/support/HostFixture.h"

namespace zorrel::screens {
namespace list_adapter_test {

// What the presenters did, in order: "P1 view", "P1 ready", "P1 bind m0", "P1 dispose".
std::vector<std::string> journal;

class RowView final : public engine::Component, public IUIView {
 public:
  // Holds the text last written by a presenter, so a row left with another item's text shows up in
  // a comparison.
  std::string shown;
};
ZORREL_REFLECT(RowView, shown)
inline const bool kRowViewRegistered =
    (engine::ComponentRegistry::Global().Register<RowView>(), true);

struct RowModel {
  // Declared before label because members are initialised in this order: the name is copied from n
  // before label moves it away. It stays fixed when a test changes the label.
  std::string name;
  rx::ReactiveProperty<std::string> label;
  explicit RowModel(std::string n) : name(n), label(std::move(n)) {}
};
using Model = std::shared_ptr<RowModel>;

// Shows its model's label and follows it until disposed.
template <class Base>
class Journaled : public Base {
 public:
  using Inject = di::Inject<core::IGameAssets>;
  // Numbers start at 1, since the fixture sets made back to 0 before each test.
  explicit Journaled(core::IGameAssets& assets) : Base(assets), id(++made) {}
  using Base::SetView;
  // Noted before the base runs, so that "view" stands ahead of "ready". A presenter given a row
  // again notes "view" without a second "ready".
  void SetView(RowView& view) override {
    Note("view");
    Base::SetView(view);
  }
  void OnViewReady() override { Note("ready"); }
  void BindData(const Model& model) override {
    Note("bind " + model->name);
    // Subscribing also delivers the current label, which is what first fills the row. View() can
    // be null here, because a presenter outlives its hold on a row.
    follow = model->label.Subscribe([this](const std::string& label) {
      if (RowView* view = this->View())
        view->shown = label;
    });
    // Runs while the list is still filling its rows, which lets a test call back into the adapter
    // at that moment.
    if (onBind)
      onBind();
  }
  void Dispose() override {
    Note("dispose");
    // Drops the subscription, so later label changes of the old model no longer reach this
    // presenter.
    follow = {};
  }
  void Note(const std::string& what) const {
    journal.push_back("P" + std::to_string(id) + " " + what);
  }

  static inline int made = 0;
  static inline std::function<void()> onBind;
  int id;
  Subscription follow;
};
using RowPresenter = Journaled<BaseUIItemPresenter<RowView, Model>>;

class RowList final : public BasicListAdapter<Model, RowView, RowPresenter> {};
class RowGrid final : public BasicGridAdapter<Model, RowView, RowPresenter> {};

// Item i is named "m" plus i, the rule ExpectRowsMatchTheirItems relies on.
std::vector<Model> Models(int count) {
  std::vector<Model> models;
  for (int i = 0; i < count; ++i)
    models.push_back(std::make_shared<RowModel>("m" + std::to_string(i)));
  return models;
}

class Lists : public zorrel::testing::HostFixture {
 protected:
  core::GameAssets assets;
  di::Container container;

  // The journal and the presenter's static members outlive a test, so each test starts by
  // resetting them.
  Lists() {
    journal.clear();
    RowPresenter::made = 0;
    RowPresenter::onBind = nullptr;
    container.Bind<core::IGameAssets>().FromInstance(assets);
  }
  // A test may store a callback that refers to its own local variables, so it must not survive
  // that test.
  ~Lists() override { RowPresenter::onBind = nullptr; }

  // A list 300 high of rows 100 high: three rows show at once.
  template <class Adapter>
  Adapter& MakeList(int cellsPerLine = 1) {
    engine::GameObject& object = Make("List");
    // Kept inactive until the prefab, content and sizes are set, so that the adapter wakes with
    // its fields filled.
    object.SetActive(false);
    object.AddComponent<ui::RectTransform>().SetSizeDelta({300, 300});
    engine::GameObject& content = Make("Content", object);
    content.AddComponent<ui::RectTransform>();
    engine::GameObject& row = Make("Row", object);
    row.AddComponent<ui::RectTransform>();
    Make("Label", row).AddComponent<RowView>();
    row.SetActive(false);
    auto& adapter = object.AddComponent<Adapter>();
    adapter.listParams.defaultItemSize = 100;
    adapter.listParams.cellsPerLine = cellsPerLine;
    adapter.itemPrefab = &row;
    adapter.content = content.GetComponent<ui::RectTransform>();
    object.SetActive(true);
    return adapter;
  }
  static RowView* ViewOf(ui::ItemViewsHolder* holder) {
    // The cast is unchecked: the holder must come from a list whose rows use RowView.
    return static_cast<MyListItemViewsHolder<RowView>*>(holder)->View();
  }
  static int Count(const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
};

// Every visible row shows its own item and is the view of that item's presenter.
template <class Adapter>
void ExpectRowsMatchTheirItems(Adapter& list) {
  for (ui::ItemViewsHolder* holder : list.VisibleHolders()) {
    SCOPED_TRACE(holder->ItemIndex);
    RowView* view = static_cast<MyListItemViewsHolder<RowView>*>(holder)->View();
    EXPECT_EQ(view->shown, "m" + std::to_string(holder->ItemIndex));
    // Checks the other direction too: the presenter stored for this index must hold this very
    // view, not one with equal text.
    EXPECT_EQ(list.GetPresenterAtIndex(holder->ItemIndex).View(), view);
  }
}

// Starting at item 37 is the telling case: if presenters were stored in order of first appearance,
// the one for 37 would sit at index 0 and the lookup by item index would fail.
TEST_F(Lists, PresentersAreKeptByItemIndexWhateverOrderRowsFirstShow) {
  struct Case {
    const char* name;
    std::vector<int> scrolls;  // items scrolled to the top, in order
  };
  for (const Case& c : {Case{"ascending", {0, 1, 2, 3, 0}}, Case{"from 37 back to 0", {37, 0, 3}},
                        Case{"grid", {20, 0}}}) {
    SCOPED_TRACE(c.name);
    const bool grid = std::string(c.name) == "grid";
    ui::RecyclingListView* view = nullptr;
    auto check = [&] {
      if (grid)
        ExpectRowsMatchTheirItems(static_cast<RowGrid&>(*view));
      else
        ExpectRowsMatchTheirItems(static_cast<RowList&>(*view));
    };
    // The grid gets a frame before initialisation and must finish at once. The plain list is
    // initialised first and finishes in the frames that follow.
    if (grid) {
      auto& list = MakeList<RowGrid>(2);
      view = &list;
      Step();
      EXPECT_TRUE(list.InitItemAdapter(Models(100), container).IsDone());
    } else {
      auto& list = MakeList<RowList>();
      view = &list;
      auto init = list.InitItemAdapter(Models(100), container);  // before the list is ready
      Step(2);
      EXPECT_TRUE(init.IsDone());
    }
    for (int item : c.scrolls) {
      view->ScrollTo(item);
      check();
      // Refills the rows in place, after which the pairing must still hold.
      if (!grid)
        static_cast<RowList&>(*view).ForceUpdateFullVisibleItems();
      check();
    }
    // Destroy takes effect later, so a frame is run to remove this list before the next case
    // builds its own.
    engine::Object::Destroy(&view->gameObject());
    Step();
  }
}

TEST_F(Lists, ARowScrolledOutAndBackIsBoundAgainByTheSamePresenter) {
  auto& list = MakeList<RowList>();
  Step();
  auto init = list.InitItemAdapter(Models(10), container);
  RowPresenter& first = list.GetPresenterAtIndex(0);
  EXPECT_EQ(journal[0], "P1 view");
  EXPECT_EQ(journal[1], "P1 ready");
  EXPECT_EQ(journal[2], "P1 bind m0");
  // Leaves just the entries caused by the two scrolls below.
  journal.clear();
  list.SetScrollOffset(300);  // items 3 to 5; the rows of 0 to 2 go to them
  list.SetScrollOffset(0);
  EXPECT_EQ(&list.GetPresenterAtIndex(0), &first);
  std::vector<std::string> ofFirst;
  // The space in the prefix keeps entries of "P10" or "P12" from counting as those of "P1".
  std::copy_if(journal.begin(), journal.end(), std::back_inserter(ofFirst),
               [](const std::string& e) { return e.rfind("P1 ", 0) == 0; });
  EXPECT_EQ(ofFirst, (std::vector<std::string>{"P1 dispose", "P1 view", "P1 bind m0"}));
  ExpectRowsMatchTheirItems(list);
}

TEST_F(Lists, ARowGivenToAnotherItemNoLongerHearsItsOldModel) {
  auto& list = MakeList<RowList>();
  Step();
  std::vector<Model> models = Models(10);
  auto init = list.InitItemAdapter(models, container);
  RowView* row = ViewOf(list.GetItemViewsHolderIfVisible(0));
  list.SetScrollOffset(300);
  // Confirms that the row really was recycled; without this the check on the renamed label would
  // prove nothing.
  ASSERT_EQ(ViewOf(list.GetItemViewsHolderIfVisible(3)), row);  // the row now shows item 3
  EXPECT_EQ(Count("P1 dispose"), 1);
  EXPECT_EQ(list.GetPresenterAtIndex(0).View(), nullptr);
  // The list shares its models with this vector, so this changes the same object presenter 1 was
  // bound to.
  models[0]->label.SetValue("renamed");
  EXPECT_EQ(row->shown, "m3");
}

TEST_F(Lists, InitialisingAgainDisposesEveryOldPresenterOnceAndMakesNewOnes) {
  auto& list = MakeList<RowList>();
  Step();
  auto first = list.InitItemAdapter(Models(10), container);
  list.SetScrollOffset(300);  // presenters 1 to 3 are disposed as their rows move on
  const int old = RowPresenter::made;
  // Items 0 to 2 made presenters 1 to 3, and items 3 to 5 made 4 to 6.
  ASSERT_EQ(old, 6);
  auto second = list.InitItemAdapter(Models(10), container);
  // The scroll disposed 1 to 3 and the second initialisation disposes 4 to 6. A count of 1 for
  // each also rules out a second disposal of the first three.
  for (int id = 1; id <= old; ++id)
    EXPECT_EQ(Count("P" + std::to_string(id) + " dispose"), 1) << id;
  // Three rows are visible again, so presenters 7 to 9 are made and item 0 gets number 7.
  EXPECT_EQ(RowPresenter::made, old + 3);
  EXPECT_EQ(list.GetPresenterAtIndex(0).id, old + 1);
  ExpectRowsMatchTheirItems(list);
  // Asking for an item that has had no row throws and does not create a presenter.
  EXPECT_THROW(list.GetPresenterAtIndex(9), std::out_of_range);  // never shown
}

TEST_F(Lists, AnAdapterDestroyedWhileWaitingForItsListDoesNothingMore) {
  auto& list = MakeList<RowList>();
  // No frame has run since MakeList, so the initialisation is still waiting here. DestroyImmediate
  // then removes the list without a frame in between.
  auto init = list.InitItemAdapter(Models(10), container);
  engine::Object::DestroyImmediate(&list.gameObject());  // before the list could start
  Step(3);
  EXPECT_TRUE(init.IsCanceled());
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lists, ACancelledInitialisationLeavesTheListEmpty) {
  auto& list = MakeList<RowList>();
  CancellationSource cancel;
  auto init = list.InitItemAdapter(Models(10), container, cancel.Token());
  // Cancelled while still waiting for the list to start, so none of the ten items may arrive
  // later.
  cancel.Cancel();
  Step(3);
  EXPECT_TRUE(init.IsCanceled());
  EXPECT_EQ(list.GetItemsCount(), 0);
}

TEST_F(Lists, ForcedRefillingFromInsideAFillIsRefused) {
  auto& list = MakeList<RowList>();
  Step();
  std::string refused;
  // The exception is caught inside the callback so that it does not pass through the fill. If
  // nothing were thrown, refused would stay empty and the check below would fail.
  RowPresenter::onBind = [&] {
    try {
      list.ForceUpdateFullVisibleItems();
    } catch (const ui::RecyclingListException& e) {
      refused = e.what();
    }
  };
  auto init = list.InitItemAdapter(Models(3), container);
  EXPECT_NE(refused.find("not allowed during a visibility computation"), std::string::npos);
}

// Two row kinds: tall rows of one presenter class, short rows of another.
struct KindModel final : MultipleTemplatesModel {
  explicit KindModel(bool tall) : tall(tall) {}
  bool tall;
  // Must equal the name of a template object, here the "Tall" and "Short" rows built in the test.
  std::string TemplateName() const override { return tall ? "Tall" : "Short"; }
  const ItemPresenterType& PresenterType() const override;
};
using KindPtr = std::shared_ptr<KindModel>;
using KindPresenterBase = BaseUIItemPresenter<RowView, KindPtr>;

template <bool Tall>
class KindPresenter final : public KindPresenterBase {
 public:
  using Inject = di::Inject<core::IGameAssets>;
  explicit KindPresenter(core::IGameAssets& assets) : KindPresenterBase(assets) {}
  void BindData(const KindPtr& model) override {
    EXPECT_EQ(model->tall, Tall) << "a row bound by a presenter of the other kind";
    View()->shown = model->TemplateName();
  }
};

// Defined down here because it names KindPresenter, whose BindData in turn needs the complete
// KindModel.
const ItemPresenterType& KindModel::PresenterType() const {
  return tall ? ItemPresenterType::Of<KindPresenter<true>>()
              : ItemPresenterType::Of<KindPresenter<false>>();
}

class KindList final : public MultipleTemplatesListAdapter<KindPtr, RowView, KindPresenterBase> {};

TEST_F(Lists, RowsOfTwoTemplatesKeepToTheirKindAndTakeTheirTemplatesHeight) {
  struct Case {
    float configured, defaultSize;
  };
  // A configured size of 100 comes out as 150, the height of the tall template, while 200 is above
  // both templates and stays.
  for (const Case c : {Case{100, 150}, Case{200, 200}}) {
    SCOPED_TRACE(c.configured);
    engine::GameObject& object = Make("Kinds");
    object.SetActive(false);
    object.AddComponent<ui::RectTransform>().SetSizeDelta({300, 300});
    auto& content = Make("Content", object).AddComponent<ui::RectTransform>();
    auto& adapter = object.AddComponent<KindList>();
    for (auto [name, height] : {std::pair{"Tall", 150.0f}, std::pair{"Short", 50.0f}}) {
      engine::GameObject& row = Make(name, object);
      row.AddComponent<ui::RectTransform>().SetSizeDelta({300, height});
      Make("Label", row).AddComponent<RowView>();
      row.SetActive(false);
      adapter.templates.itemTemplates.push_back(row.GetComponent<ui::RectTransform>());
    }
    adapter.listParams.defaultItemSize = c.configured;
    adapter.content = &content;
    object.SetActive(true);
    // Read before any frame has run, so the size must be settled by the time activation returns.
    EXPECT_EQ(adapter.Params().defaultItemSize, c.defaultSize);
    Step();

    std::vector<KindPtr> models;
    // Items 0, 3, 6 and so on are tall: 14 tall and 26 short rows, whose heights add up to 3400.
    for (int i = 0; i < 40; ++i)
      models.push_back(std::make_shared<KindModel>(i % 3 == 0));
    auto init = adapter.InitItemAdapter(models, container);
    ASSERT_TRUE(init.IsDone());
    // A step of 70 is shorter than the 300 high window, so no row is jumped over and all 40 come
    // into view.
    for (float offset = 0; offset <= adapter.MaxScrollOffset(); offset += 70) {
      adapter.SetScrollOffset(offset);
      for (ui::ItemViewsHolder* holder : adapter.VisibleHolders()) {
        const KindModel& model = *models[static_cast<std::size_t>(holder->ItemIndex)];
        EXPECT_EQ(holder->size, model.tall ? 150 : 50);
        EXPECT_EQ(ViewOf(holder)->shown, model.TemplateName());
        // typeid on the returned reference gives the presenter's actual class, not the common
        // base.
        EXPECT_EQ(std::type_index(typeid(adapter.GetPresenterAtIndex(holder->ItemIndex))),
                  model.PresenterType().type);
      }
    }
    // Presenters are counted per item, however few row views were recycled to show them.
    EXPECT_EQ(adapter.GetPresenters().size(), static_cast<std::size_t>(40));
    engine::Object::Destroy(&object);
    Step();
  }
}

}  // namespace list_adapter_test
}  // namespace zorrel::screens
