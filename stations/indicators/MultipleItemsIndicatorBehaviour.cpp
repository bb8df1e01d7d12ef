/*
 * Keeps one line per item type on a canvas, reusing its view from one Initialise to the next.
 * Initialise hides every line, shows the listed ones with their counts and fades the canvas in;
 * the update and enable calls then act on lines it has already made and ignore unknown types.
 * Icons arrive through the LoadIcon coroutine, which is started for a new line and again when the
 * item's data reports a change. Hiding a line drops that subscription and advances iconLoads,
 * which makes loads still running discard their sprite.
 */
#include "stations/indicators/MultipleItemsIndicatorBehaviour.h"

#include "core/reflection/ContainerUtils.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/UiTweenCases.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "scene/items/ItemController.h"
#include "scene/records/ItemJournal.h"

namespace zorrel::stations {

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<MultipleItemsIndicatorBehaviour>(
         "MultipleItemsIndicatorBehaviour"),
     true);
constexpr float kFadeTime = 0.2f;
}  // namespace

MultipleItemsIndicatorBehaviour::~MultipleItemsIndicatorBehaviour() = default;

void MultipleItemsIndicatorBehaviour::Start() {
  Inject();
}

// Runs from both Start and Initialise, because Initialise may come first. When the lookup fails
// ItemController stays null, counts still work without icons, and the next Initialise tries again.
void MultipleItemsIndicatorBehaviour::Inject() {
  if (ItemController != nullptr)
    return;
  try {
    ItemController =
        core::ContainerUtils::GetCurrentContainer().TryResolve<scene::ItemController>();
  } catch (const std::logic_error&) {
  }
}

void MultipleItemsIndicatorBehaviour::OnDestroy() {
  for (auto& [id, line] : itemIndicators_) {
    // The subscription's callback captures this, so it is dropped before the component goes.
    line.lookChanges = Subscription();
    ++line.iconLoads;
  }
}

// A line whose view was destroyed counts as missing, which lets Initialise build a new view for
// the same type.
MultipleItemsIndicatorBehaviour::LineState* MultipleItemsIndicatorBehaviour::Find(
    const std::string& itemType) {
  auto found = itemIndicators_.find(itemType);
  return found != itemIndicators_.end() && found->second.view.Get() != nullptr ? &found->second
                                                                               : nullptr;
}

ItemIndicatorView* MultipleItemsIndicatorBehaviour::Line(const std::string& itemType) const {
  auto found = itemIndicators_.find(itemType);
  return found != itemIndicators_.end() ? found->second.view.Get() : nullptr;
}

bool MultipleItemsIndicatorBehaviour::IsLineShown(const std::string& itemType) const {
  auto found = itemIndicators_.find(itemType);
  return found != itemIndicators_.end() && found->second.shown;
}

bool MultipleItemsIndicatorBehaviour::AnyLineShown() const {
  for (const auto& [id, line] : itemIndicators_)
    if (line.shown)
      return true;
  return false;
}

void MultipleItemsIndicatorBehaviour::HideLine(LineState& line) {
  line.shown = false;
  line.lookChanges = Subscription();
  ++line.iconLoads;
  if (ItemIndicatorView* view = line.view.Get())
    view->Disable();
}

void MultipleItemsIndicatorBehaviour::FollowLook(const std::string& itemType, LineState& line) {
  // A shown line keeps a single subscription; HideLine empties it so that a later show subscribes
  // again.
  if (line.lookChanges || ItemController == nullptr)
    return;
  scene::ItemData* data = ItemController->GetItemData(itemType);
  if (data == nullptr)
    return;
  line.lookChanges = data->OnApplyChanges().Subscribe(
      [this, itemType](scene::ItemData*) { LoadIcon(itemType, false).Forget(); });
}

void MultipleItemsIndicatorBehaviour::Initialise(const std::vector<ItemLine>& items) {
  Inject();
  for (auto& [id, line] : itemIndicators_)
    HideLine(line);
  for (const auto& [itemType, count, maxCount] : items) {
    LineState* line = Find(itemType);
    bool made = false;
    if (line == nullptr) {
      ItemIndicatorView* prefab = itemIndicatorPrefab.Get();
      if (prefab == nullptr)
        continue;
      ItemIndicatorView& view = engine::Instantiate(*prefab, itemsContainer.Get());
      // An entry left by a destroyed view is reused with its iconLoads, which HideLine has just
      // advanced, so loads begun for the old view stay stale.
      LineState& fresh = itemIndicators_[itemType];
      fresh.view = &view;
      line = &fresh;
      made = true;
    }
    line->count = count;
    ItemIndicatorView& view = *line->view.Get();
    view.maxCount = maxCount;
    view.UpdateCount(count);
    // Set before LoadIcon is started, since LoadIcon discards the sprite of a line that is not
    // shown.
    line->shown = true;
    view.Enable();
    FollowLook(itemType, *line);
    if (made)
      LoadIcon(itemType, true).Forget();
  }
  // The group stays non-interactive during the fade; Enable turns input on when it completes.
  SetCanvas(false);
  gameObject().SetActive(true);
  core::TweenExtensions::KillActive(fadeTweenCase_);
  fadeTweenCase_ = nullptr;
  if (ui::CanvasGroup* group = canvasGroup.Get()) {
    fadeTweenCase_ = core::TweenExtensions::DOFade(*group, 1, kFadeTime)
                         ->SetLifetime(Lifetime())
                         ->OnComplete([this] {
                           fadeTweenCase_ = nullptr;
                           Enable();
                         });
  }
}

async::Task<> MultipleItemsIndicatorBehaviour::LoadIcon(std::string itemType, bool initialise) {
  LineState* line = Find(itemType);
  if (line == nullptr || ItemController == nullptr)
    co_return;
  const int load = line->iconLoads;
  // itemType is a copy and self a weak reference because the caller's string and this component
  // may both be gone after the await.
  engine::Ref<engine::Component> self(this);
  auto icon = ItemController->GetItemIcon(itemType);
  render::SpritePtr sprite = co_await icon;
  if (self.Get() == nullptr)
    co_return;  // the indicator went while the icon loaded
  line = Find(itemType);
  // If iconLoads was 4 at the start and a hide made it 5, the sprite is dropped, even if the line
  // has been shown again.
  if (line == nullptr || !line->shown || line->iconLoads != load)
    co_return;  // hidden meanwhile
  ItemIndicatorView& view = *line->view.Get();
  // Uses the stored count, so an UpdateItem made during the load is not overwritten by an older
  // number.
  if (initialise)
    view.Initialise(std::move(sprite), line->count, view.maxCount);
  else
    view.UpdateSprite(std::move(sprite));
}

void MultipleItemsIndicatorBehaviour::UpdateItem(const std::string& itemType, int count) {
  if (LineState* line = Find(itemType)) {
    line->count = count;
    line->view.Get()->UpdateCount(count);
  }
}

void MultipleItemsIndicatorBehaviour::UpdateItem(const std::string& itemType, int count,
                                                 int maxCount) {
  if (LineState* line = Find(itemType)) {
    line->count = count;
    line->view.Get()->UpdateCount(count, maxCount);
  }
}

// Leaves the stored count alone, so the text lasts until the next count is written.
void MultipleItemsIndicatorBehaviour::UpdateItemText(const std::string& itemType,
                                                     std::string_view text) {
  if (LineState* line = Find(itemType))
    line->view.Get()->UpdateText(text);
}

void MultipleItemsIndicatorBehaviour::EnableItem(const std::string& itemType) {
  if (LineState* line = Find(itemType)) {
    line->shown = true;
    line->view.Get()->Enable();
    FollowLook(itemType, *line);
  }
}

void MultipleItemsIndicatorBehaviour::DisableItem(const std::string& itemType) {
  if (LineState* line = Find(itemType))
    HideLine(*line);
}

void MultipleItemsIndicatorBehaviour::DisableAllItems() {
  for (auto& [id, line] : itemIndicators_) {
    if (line.view.Get() != nullptr)
      HideLine(line);
  }
}

void MultipleItemsIndicatorBehaviour::SetCanvas(bool on) {
  if (ui::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = on ? 1.0f : 0.0f;
    group->interactable = on;
    group->blocksRaycasts = on;
  }
}

void MultipleItemsIndicatorBehaviour::Enable() {
  SetCanvas(true);
  gameObject().SetActive(true);
}

void MultipleItemsIndicatorBehaviour::Disable() {
  // A fade left running would call Enable on completion and show the canvas again.
  core::TweenExtensions::KillActive(fadeTweenCase_);
  fadeTweenCase_ = nullptr;
  SetCanvas(false);
  gameObject().SetActive(false);
}

}  // namespace zorrel::stations
