/*
 * Exercises toggles, a slider, an input field, a dropdown, recycling lists and a blurred
 * background through simulated touches and direct calls. A test places rectangles in screen
 * coordinates, adds the controls, sends input and runs Frame so that the controls can react.
 * Listeners collect what the controls report, which lets the tests check the order and number of
 * events as well as the final state. The list tests share a small list view whose rows are
 * labelled with their item number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/BlurredBackground.h"
#include "platform/ui/RecyclingListView.h"

namespace zorrel::ui {
namespace {

using testing::UiTest;

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, TogglesOfAGroupKeepExactlyOneOn) {
  auto& group =
      MakeRect("Tabs", root(), {540, 960}, {1080, 200}).gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<std::string> heard;
  std::vector<Subscription> subs;
  for (int i = 0; i < 3; ++i) {
    RectTransform& rect = MakeRect("Tab" + std::to_string(i), group.transform(),
                                   {200.0f + 300.0f * static_cast<float>(i), 960}, {200, 100});
    rect.gameObject().AddComponent<Image>();
    auto& tab = rect.gameObject().AddComponent<Toggle>();
    tab.group = &group;
    group.RegisterToggle(tab);
    subs.push_back(tab.onValueChanged.AddListener(
        [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); }));
    tabs.push_back(&tab);
  }
  tabs[0]->SetIsOn(true);
  // The tap switches the old tab off before the new one reports on, hence "0-" ahead of "2+".
  Tap(*tabs[2]->GetComponent<RectTransform>());
  EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "2+"}));
  Tap(*tabs[2]->GetComponent<RectTransform>());  // the last one on stays on
  EXPECT_TRUE(tabs[2]->isOn());
  // Until this flag is set, a tap on the tab that is on changes nothing. With it, the same tap may
  // leave the group with no tab on.
  group.allowSwitchOff = true;
  Tap(*tabs[2]->GetComponent<RectTransform>());
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, TurningATabOnSwitchesOffEveryOtherEvenWhenOneHidesItself) {
  // A document may leave two tabs of a group on; the one switched off first hides itself.
  auto& group =
      MakeRect("Tabs", root(), {540, 960}, {1080, 200}).gameObject().AddComponent<ToggleGroup>();
  auto makeTab = [&](std::string_view name, bool on) -> Toggle& {
    auto& tab = MakeRect(name, group.transform(), {540, 960}, {200, 100})
                    .gameObject()
                    .AddComponent<Toggle>();
    // The state is set without notice and before the tab gets its group, which is how two tabs
    // come to be on at once.
    tab.SetIsOnWithoutNotify(on);
    tab.group = &group;
    group.RegisterToggle(tab);
    return tab;
  };
  Toggle& first = makeTab("First", true);
  Toggle& second = makeTab("Second", true);
  Toggle& third = makeTab("Third", false);
  // This listener runs in the middle of switching the group over, so the group must cope with a
  // tab going inactive under it and still reach the second one.
  auto sub = first.onValueChanged.AddListener([&](bool on) {
    if (!on)
      first.gameObject().SetActive(false);
  });
  third.SetIsOn(true);
  EXPECT_FALSE(first.isOn());
  EXPECT_FALSE(second.isOn());
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&third}));
}

TEST_F(ControlsTest, SliderFollowsTheFingerInWholeNumbersAndFillsItsBar) {
  RectTransform& rect = MakeRect("Volume", root(), {540, 960}, {1000, 50});
  rect.gameObject().AddComponent<Image>();
  auto& slider = rect.gameObject().AddComponent<Slider>();
  RectTransform& fill = MakeRect("Fill", rect.transform(), {0, 0}, {0, 0});
  slider.fillRect = &fill;
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  std::vector<float> heard;
  auto sub = slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The bar is 1000 wide around x = 540, so its left edge is at 40. A finger 260 along gives 2.6,
  // rounded to 3, and 740 along gives 7.4, rounded to 7. Lifting the finger at the same place
  // reports nothing new.
  input.Down({40 + 260, 960});  // 26% along
  Frame();
  input.Move({40 + 740, 960});
  Frame();
  input.Up({40 + 740, 960});
  Frame();
  EXPECT_EQ(heard, (std::vector<float>{3, 7}));
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.7f);
  // The silent setter still clamps, so 42 becomes the maximum of 10, but the listener's record
  // stays at two entries.
  slider.SetValueWithoutNotify(42);
  EXPECT_FLOAT_EQ(slider.value(), 10);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ControlsTest, InputFieldKeepsOnlyWhatItsContentTypeAllows) {
  RectTransform& rect = MakeRect("Amount", root(), {540, 960}, {400, 100});
  rect.gameObject().AddComponent<Image>();
  auto& field = rect.gameObject().AddComponent<InputField>();
  field.contentType = ContentType::IntegerNumber;
  field.characterLimit = 4;
  std::string ended;
  auto sub = field.onEndEdit.AddListener([&](const std::string& text) { ended = text; });
  field.Type("12");  // not focused yet: nothing
  EXPECT_EQ(field.text(), "");
  Tap(rect);
  EXPECT_TRUE(field.isFocused());
  // The letters are dropped, which leaves 12345, and the limit of four characters then cuts off
  // the 5. Submitting reports the text that was kept and gives up the focus.
  field.Type("1a2b345");
  field.Submit();
  EXPECT_EQ(field.text(), "1234");
  EXPECT_EQ(ended, "1234");
  EXPECT_FALSE(field.isFocused());
}

TEST_F(ControlsTest, DropdownShowsTheChosenOption) {
  RectTransform& rect = MakeRect("Language", root(), {540, 960}, {400, 100});
  auto& caption =
      MakeRect("Label", rect.transform(), {0, 0}, {10, 10}).gameObject().AddComponent<Text>();
  auto& dropdown = rect.gameObject().AddComponent<Dropdown>();
  // The caption is connected before the options are added, so adding them shows the first one
  // straight away.
  dropdown.captionText = &caption;
  dropdown.AddOptions({"English", "Deutsch", "日本語"});
  EXPECT_EQ(caption.text(), "English");
  int heard = -1;
  auto sub = dropdown.onValueChanged.AddListener([&](int v) { heard = v; });
  // Only three options exist, so index 5 is clamped to 2, and the listener hears the clamped index
  // rather than the requested one.
  dropdown.SetValue(5);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(caption.text(), "日本語");
}

// A list view whose rows are copies of a template with a label.
class LabelRow : public RecyclingViewsHolder {
 public:
  Text* label = nullptr;
  // The label is null until this has run, and UpdateViewsHolder uses it unchecked, so a row
  // template needs a Text below its root.
  void CollectViews() override { label = root->GetComponentInChildren<Text>(true); }
};

class LabelListView : public RecyclingListView {
 public:
  engine::Ref<RectTransform> rowTemplate;
  // Builds a row around a fresh copy of the template, so both rowTemplate and content must be set
  // before the list needs its first row. The text is left to UpdateViewsHolder, because a recycled
  // row changes its item without being built again.
  std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int index) override {
    auto row = std::make_unique<LabelRow>();
    auto& copy = engine::Instantiate(*rowTemplate.Get());
    row->Init(copy, *content.Get(), index);
    return row;
  }
  // The cast holds because CreateViewsHolder makes nothing but LabelRow objects. The text comes
  // from the holder's current ItemIndex, so a reused row shows its new item.
  void UpdateViewsHolder(ItemViewsHolder& holder) override {
    static_cast<LabelRow&>(holder).label->SetText("Quest " + std::to_string(holder.ItemIndex));
  }
};

TEST_F(ControlsTest, ListViewPlacesCopiedRowsAndScrollsWithTheFinger) {
  RectTransform& view = MakeRect("Quests", root(), {540, 960}, {1000, 1000});
  view.gameObject().AddComponent<Image>();
  RectTransform& content = MakeRect("Content", view.transform(), {0, 0}, {0, 0});
  RectTransform& rowTemplate = MakeRect("RowTemplate", root(), {0, 0}, {100, 100});
  MakeRect("Label", rowTemplate.transform(), {0, 0}, {100, 100}).gameObject().AddComponent<Text>();
  rowTemplate.gameObject().SetActive(false);
  auto& list = view.gameObject().AddComponent<LabelListView>();
  list.Configure({.defaultItemSize = 200});
  list.content = &content;
  list.rowTemplate = &rowTemplate;
  Frame();  // the view starts
  // Rows of 200 in a view 1000 high: five fill it exactly, and the other 495 items get no row of
  // their own.
  list.ResetItems(500);
  ASSERT_EQ(list.CreatedHoldersCount(), 5);
  // Finds the row under a screen point among the visible holders and returns its text, or an empty
  // string if no row is there.
  auto rowAt = [&](glm::vec2 screen) -> std::string {
    for (const ItemViewsHolder* holder : list.VisibleHolders()) {
      const auto* row = static_cast<const LabelRow*>(holder);
      if (RectTransformUtility::RectangleContainsScreenPoint(*row->root.Get(), screen)) {
        return row->label->text();
      }
    }
    return "";
  };
  EXPECT_EQ(rowAt({540, 1400}), "Quest 0");  // the top row, just under the view's top at 1460
  input.Down({540, 600});
  Frame();
  input.Move({540, 1250});  // the finger pushes the list up by 650
  Frame();
  input.Up({540, 1250});
  Frame();
  // The view now shows 650 to 1650 of the list, which touches items 3 to 8 and so needs a sixth
  // row. The probe lies 60 below the view's top, at 710, inside item 3, which spans 600 to 800.
  EXPECT_FLOAT_EQ(list.ScrollOffset(), 650);
  EXPECT_EQ(rowAt({540, 1400}), "Quest 3");
  EXPECT_EQ(list.CreatedHoldersCount(), 6);
}

// Counts the moves of one transform within its parent.
class PlacementCount final : public engine::PlacementListener {
 public:
  int moves = 0;
  void PlacementChanged() override { ++moves; }
};

TEST_F(ControlsTest, GridViewLeavesCellsThatStayPutAndPlacesCellsThatChanged) {
  RectTransform& view = MakeRect("Quests", root(), {540, 960}, {1000, 1000});
  RectTransform& content = MakeRect("Content", view.transform(), {0, 0}, {0, 0});
  RectTransform& rowTemplate = MakeRect("RowTemplate", root(), {0, 0}, {100, 100});
  MakeRect("Label", rowTemplate.transform(), {0, 0}, {100, 100}).gameObject().AddComponent<Text>();
  rowTemplate.gameObject().SetActive(false);
  auto& list = view.gameObject().AddComponent<LabelListView>();
  list.Configure({.defaultItemSize = 200, .cellsPerLine = 2});
  list.content = &content;
  list.rowTemplate = &rowTemplate;
  Frame();
  list.ResetItems(500);
  auto holderOf = [&](int item) {
    return static_cast<LabelRow*>(list.GetItemViewsHolderIfVisible(item));
  };
  // With two cells in a line, items 0 and 1 make up the first line and item 2 opens the second.
  RectTransform& second = *holderOf(2)->root.Get();  // the second line's first cell
  const glm::vec2 before = second.ScreenPoint();
  PlacementCount moves;
  // The listener is attached after the first layout, so the count leaves out the initial
  // placement.
  second.transform().SetPlacementListener(&moves);

  // A scroll that shows no other item slides the content and leaves its cells alone.
  list.SetScrollOffset(30);
  EXPECT_EQ(moves.moves, 0);
  EXPECT_FLOAT_EQ(second.ScreenPoint().y, before.y + 30);

  // The first line grows: the lines after it move down by the growth, and its own cells take the
  // new height.
  list.RequestChangeItemSizeAndUpdateLayout(0, 260);
  EXPECT_GT(moves.moves, 0);
  // Screen y grows upwards: the scroll raised the cell by 30, and the first line growing from 200
  // to 260 lowers it by 60, so it ends 30 below where it began.
  EXPECT_FLOAT_EQ(second.ScreenPoint().y, before.y + 30 - 60);
  EXPECT_FLOAT_EQ(holderOf(0)->root.Get()->rect().height, 260);

  // A narrower view splits its new width between the cells of every line.
  view.SetSizeDelta({800, 1000});
  list.SetScrollOffset(40);
  for (const ItemViewsHolder* holder : list.VisibleHolders()) {
    RectTransform& cell = *static_cast<const LabelRow*>(holder)->root.Get();
    EXPECT_FLOAT_EQ(cell.rect().width, 400);
    // A width of 800 shared by two cells gives 400 each, placed at x = 0 and x = 400 according to
    // their place in the line.
    EXPECT_FLOAT_EQ(cell.anchoredPosition().x, 400.0f * static_cast<float>(holder->cellInLine));
  }
  // The counter is a local of this test, so the transform must let go of it before it is
  // destroyed.
  second.transform().SetPlacementListener(nullptr);
}

TEST_F(ControlsTest, BlurredImageShowsTheFrameCapturedBeforeIt) {
  RectTransform& screen = MakeRect("MapScreenView", root(), {540, 960}, {1080, 1920});
  screen.gameObject().AddComponent<CanvasGroup>();
  auto& source = engine::GameObject::Create("Blur").AddComponent<BlurSource>();
  auto& image = MakeRect("BlurImage", root(), {540, 960}, {1080, 1920})
                    .gameObject()
                    .AddComponent<BlurredImage>();
  image.source = &source;
  // The image is off while the frame is captured and is switched on later, so it has to show the
  // stored frame.
  image.SetEnabled(false);
  source.RequestCapture();
  Frame();
  // Hiding the screen after the capture separates the stored frame from the present one: the image
  // must still list MapScreenView. The capture count of 1 shows that enabling the image did not
  // take another.
  screen.GetComponent<CanvasGroup>()->alpha = 0;  // the screen below is hidden afterwards
  image.SetEnabled(true);
  ASSERT_TRUE(image.shown().has_value());
  EXPECT_EQ(image.shown()->visible, (std::vector<std::string>{"MapScreenView"}));
  EXPECT_EQ(source.captureCount(), 1);
}

}  // namespace
}  // namespace zorrel::ui
