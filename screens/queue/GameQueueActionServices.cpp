/*
 * Holds waiting actions in one list per location and starts them in passes. TryDequeue picks a
 * list, and Dequeue starts the first action in it that is ready. A started action moves to
 * running_; its completion releases its id and runs the next pass, and a change of screen runs one
 * at the end of a frame. Ids stay counted as pending from the insert to the completion, which is
 * what dependencies are checked against.
 */
#include "screens/queue/GameQueueActionServices.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Host.h"
#include "platform/rx/Timers.h"
#include "screens/IScreenManager.h"

namespace zorrel::screens {

namespace {

const std::string kAnyLocation;

// The run's queue, one per Host.
struct QueueInstance {
  GameQueueActionServices* instance = nullptr;
};

// The position of `action` itself in `list` (not of another action of its id).
auto FindSame(std::vector<GameQueueActionServices::ActionPtr>& list,
              const IGameQueueAction& action) {
  return std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == &action; });
}

}  // namespace

GameQueueActionServices::GameQueueActionServices(IScreenManager& screens) : screenManager(screens) {
  engine::Host::Current().Get<QueueInstance>().instance = this;
  activeScreen_ = screenManager.CurrentActiveScreen().Subscribe(
      [this](IScreenPresenter* screen) { OnActiveScreenChanged(screen); });
}

GameQueueActionServices::~GameQueueActionServices() {
  // Screen changes and timers are cut off first, so neither starts a pass while the actions are
  // being disposed.
  activeScreen_.Reset();
  delayedPasses_.clear();
  // What the queue still holds never runs; a caller's late Complete() finds it disposed.
  std::vector<ActionPtr> held = std::move(running_);
  for (auto& [location, list] : queueActions)
    held.insert(held.end(), list.begin(), list.end());
  queueActions.clear();
  for (const ActionPtr& action : held)
    action->Dispose();
  if (engine::Host* host = engine::Host::TryCurrent()) {
    // Cleared only while it still points here: a queue made later in the same Host keeps its
    // entry.
    if (QueueInstance* slot = host->TryGet<QueueInstance>(); slot && slot->instance == this)
      slot->instance = nullptr;
  }
}

GameQueueActionServices* GameQueueActionServices::Instance() {
  engine::Host* host = engine::Host::TryCurrent();
  QueueInstance* slot = host ? host->TryGet<QueueInstance>() : nullptr;
  return slot ? slot->instance : nullptr;
}

// ---- The lists ------------------------------------------------------------------------------

std::vector<GameQueueActionServices::ActionPtr>* GameQueueActionServices::FindList(
    std::string_view location) {
  auto found = queueActions.find(location);
  return found != queueActions.end() ? &found->second : nullptr;
}

const std::vector<GameQueueActionServices::ActionPtr>* GameQueueActionServices::ListOf(
    std::string_view location) const {
  auto found = queueActions.find(location);
  return found != queueActions.end() ? &found->second : nullptr;
}

void GameQueueActionServices::Place(std::vector<ActionPtr>& list, ActionPtr action, int index) {
  // In a list of three, index 1 puts the action second; 3 or a negative index puts it last.
  if (index >= 0 && index < static_cast<int>(list.size())) {
    list.insert(list.begin() + index, std::move(action));
  } else {
    list.push_back(std::move(action));
  }
}

bool GameQueueActionServices::Insert(const std::string& location, ActionPtr action, int index) {
  if (action == nullptr)
    return false;
  if (std::vector<ActionPtr>* list = FindList(location)) {
    // An id stands at most once in a list. A new action with a queued id takes over the entry and
    // its pending count, so this branch does not call Track.
    auto same = std::find_if(list->begin(), list->end(), [&](const ActionPtr& a) {
      return a->actionId() == action->actionId();
    });
    if (same != list->end()) {
      const int position = static_cast<int>(same - list->begin());
      ActionPtr dropped = *same;
      if (index < 0 || index == position) {
        *same = action;
      } else {
        // The index counts in the list without the old entry: replacing A in A, B, C at index 2
        // leaves B, C, and Place appends the new action after them.
        list->erase(same);
        Place(*list, action, index);
      }
      if (dropped != action) {
        // The entry it replaces never runs: a delay it was waiting out is cancelled with it.
        const bool wasHoldingTheList = dropped->isExecuting();
        dropped->Dispose();
        // It held its list back; the pass its completion would have run, runs now.
        if (wasHoldingTheList)
          TryDequeue(curLocation);
      }
      return false;
    }
    Place(*list, action, index);
  } else {
    queueActions.emplace(location, std::vector<ActionPtr>{action});
  }
  Track(action->actionId());
  // An action for another screen just waits in its list until that screen becomes active.
  if (CheckLocation(location) && !isDequeuing)
    TryDequeue(location);
  return true;
}

bool GameQueueActionServices::Append(ActionPtr action) {
  if (action == nullptr)
    return false;
  // Copied first: within one call, the move could empty `action` before its location is read.
  const std::string location = action->location();
  return Insert(location, std::move(action), -1);
}

bool GameQueueActionServices::Append(const std::string& location, ActionPtr action) {
  return Insert(location, std::move(action), -1);
}

bool GameQueueActionServices::Remove(const IGameQueueAction& action) {
  std::vector<ActionPtr>* list = FindList(action.location());
  if (list == nullptr)
    return false;
  auto found = std::find_if(list->begin(), list->end(),
                            [&](const ActionPtr& a) { return a->actionId() == action.actionId(); });
  if (found == list->end())
    return false;
  list->erase(found);
  return true;
}

void GameQueueActionServices::UpdateIndexInQueue(const ActionPtr& action, int index) {
  if (action == nullptr)
    return;
  // The pending count stays as it is, since the action only changes place. When no entry with its
  // id is left, Remove fails and nothing is inserted.
  std::vector<ActionPtr>* list = FindList(action->location());
  if (list == nullptr || !Remove(*action))
    return;
  Place(*list, action, index);
}

// ---- Pending ids ----------------------------------------------------------------------------

void GameQueueActionServices::Track(const std::string& actionId) {
  // Counted, since one id may be queued under two locations: the count is then 2, the first
  // completion leaves 1 and the id pending, the second erases it.
  ++trackUnCompleteActions[actionId];
}

void GameQueueActionServices::Untrack(const std::string& actionId) {
  auto found = trackUnCompleteActions.find(actionId);
  if (found != trackUnCompleteActions.end() && --found->second <= 0)
    trackUnCompleteActions.erase(found);
}

bool GameQueueActionServices::IsPending(std::string_view actionId) const {
  return trackUnCompleteActions.find(actionId) != trackUnCompleteActions.end();
}

bool GameQueueActionServices::CheckLocation(std::string_view location) const {
  return location.empty() || location == curLocation;
}

bool GameQueueActionServices::CheckAllDependActionComplete(const IGameQueueAction& action) const {
  // An id that is not tracked counts as complete, so a dependency has to be queued before the pass
  // that looks at the action waiting for it.
  for (const std::string& id : action.dependActions()) {
    if (IsPending(id))
      return false;
  }
  return true;
}

// ---- Passes ---------------------------------------------------------------------------------

void GameQueueActionServices::TryDequeue(const std::string& location, bool isDelay) {
  isDequeuing = false;
  const std::string* key = nullptr;
  // The any-screen list gets its turn only when the location's own list is missing or empty.
  if (const std::vector<ActionPtr>* own = FindList(location); own && !own->empty()) {
    key = &location;
  } else if (const std::vector<ActionPtr>* any = FindList(kAnyLocation); any && !any->empty()) {
    key = &kAnyLocation;
  } else {
    return;
  }
  // Set ahead of the start, so an action appended by a start handler is only queued and left for a
  // later pass.
  isDequeuing = true;
  if (!isDelay) {
    Dequeue(*key);
    return;
  }
  // Erasing a pass inside its own callback would destroy the running timer, so passes are only
  // marked done there and cleared away here.
  std::erase_if(delayedPasses_, [](const DelayedPass& pass) { return pass.done; });
  const std::uint64_t id = ++nextPassId_;
  delayedPasses_.push_back({id, false, {}});
  // The callback copies the list key, because `key` may point to curLocation, which can change
  // before the timer fires.
  delayedPasses_.back().timer = rx::TimerFrame(1, rx::FrameCountType::EndOfFrame)
                                    .Subscribe([this, id, listKey = *key](std::int64_t) {
                                      const std::string list =
                                          listKey;  // the timer may go during the pass
                                      Dequeue(list);
                                      for (DelayedPass& pass : delayedPasses_) {
                                        if (pass.id == id)
                                          pass.done = true;
                                      }
                                    });
}

void GameQueueActionServices::Dequeue(const std::string& listKey) {
  std::vector<ActionPtr>* list = FindList(listKey);
  if (list == nullptr)
    return;
  // Chosen in the walk, run after it: a completion inside the start runs a nested pass, which
  // may change this very list.
  ActionPtr chosen;
  for (const ActionPtr& action : *list) {
    if (action->isExecuting())
      break;  // nothing starts behind an action waiting out its delay
    // A blocked action is passed over, not waited for: in A, B with A depending on a pending id, B
    // starts first.
    if (!CheckLocation(action->location()) || !CheckAllDependActionComplete(*action))
      continue;
    chosen = action;
    break;
  }
  if (chosen == nullptr)
    return;
  // The handlers need the key as it is now: listKey may refer to curLocation, which a change of
  // screen overwrites.
  const std::string key = listKey;
  // Subscribed before Execute, because without a delay the start, and even the completion, can
  // happen inside that call.
  chosen->OnComplete()
      .Subscribe([this, key](IGameQueueAction& action) { OnActionCompleted(key, action); })
      .Release();
  chosen->OnStart()
      .Subscribe([this, key](IGameQueueAction& action) { OnActionStarted(key, action); })
      .Release();
  chosen->Execute();
}

void GameQueueActionServices::OnActionStarted(const std::string& listKey,
                                              IGameQueueAction& action) {
  std::vector<ActionPtr>* list = FindList(listKey);
  if (list == nullptr)
    return;
  if (auto found = FindSame(*list, action); found != list->end()) {
    // From here running_ owns the action until it completes, and the action no longer holds back
    // the others in its list.
    running_.push_back(std::move(*found));
    list->erase(found);
  }
}

void GameQueueActionServices::OnActionCompleted(const std::string& listKey,
                                                IGameQueueAction& action) {
  Untrack(action.actionId());
  ActionPtr keep;
  // Both places are searched, as an action completed within its own start may still stand in the
  // list. `keep` holds it until the next pass has run.
  if (std::vector<ActionPtr>* list = FindList(listKey)) {
    if (auto found = FindSame(*list, action); found != list->end()) {
      keep = std::move(*found);
      list->erase(found);
    }
  }
  if (auto found = FindSame(running_, action); found != running_.end()) {
    keep = std::move(*found);
    running_.erase(found);
  }
  // The pass goes by the current screen, not by listKey: if an action from "Home" has opened
  // "Shop", the "Shop" list is next.
  TryDequeue(curLocation);
}

void GameQueueActionServices::OnActiveScreenChanged(IScreenPresenter* screen) {
  curLocation = screen != nullptr ? screen->ScreenId() : std::string();
  TryDequeue(curLocation, true);
}

}  // namespace zorrel::screens
