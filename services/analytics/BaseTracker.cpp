/*
 * Turns dispatched events into a name and a parameter list and hands both to OnEvent. EventTracked
 * first checks that the tracker is ready, passes on the changed properties, and then lets a custom
 * delegate, the ignore list and the include list decide about the event. A CustomEvent brings its
 * own name and parameters; other events are read member by member through reflection into data_,
 * which the next such event overwrites.
 */
#include "services/analytics/BaseTracker.h"

#include <fmt/format.h>

#include "core/text/StringExtension.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/serial/Json.h"
#include "services/analytics/AnalyticSignals.h"
#include "services/analytics/CommonEvents.h"

namespace zorrel::services {

namespace {

AnalyticValue ReadField(const reflect::FieldInfo& field, const void* object) {
  const reflect::ValueType& type = field.Type();
  const void* at = field.Address(object);
  switch (type.kind) {
    case reflect::ValueKind::Bool:
      return *static_cast<const bool*>(at);
    case reflect::ValueKind::Int:
      // Unsigned members and those of other sizes match neither branch and go out as text: an
      // unsigned 7 becomes the text 7, not a number.
      if (type.size == sizeof(int) && type.isSigned)
        return *static_cast<const int*>(at);
      if (type.size == sizeof(std::int64_t) && type.isSigned)
        return *static_cast<const std::int64_t*>(at);
      break;
    case reflect::ValueKind::Float:
      if (type.size == sizeof(float))
        return *static_cast<const float*>(at);
      return *static_cast<const double*>(at);
    case reflect::ValueKind::String:
      return *static_cast<const std::string*>(at);
    default:
      break;
  }
  // Other members go as the text of their JSON form.
  serial::WriteContext context;
  return serial::WriteValueText(type, at, context);
}

}  // namespace

BaseTracker::BaseTracker(di::SignalBus& signalBus, AnalyticConfig& analyticConfig)
    : analyticConfig(analyticConfig) {
  eventTracked_ = signalBus.Subscribe<EventTrackedSignal>(
      [this](const EventTrackedSignal& signal) { EventTracked(signal); });
  userIdSet_ = signalBus.Subscribe<SetUserIdSignal>(
      [this](const SetUserIdSignal& signal) { SetUserId(signal.UserId); });
}

BaseTracker::~BaseTracker() = default;

void BaseTracker::Init() {
  TrackerSetup().Forget();
}

void BaseTracker::EventTracked(const EventTrackedSignal& trackedData) {
  async::CompletionSource<bool>& ready = TrackerReady();
  // The set-up has failed or was cancelled, so events are dropped without the warning given while
  // it is pending.
  if (ready.Status() == async::CompletionStatus::Canceled ||
      ready.Status() == async::CompletionStatus::Faulted) {
    return;
  }
  if (ready.Status() == async::CompletionStatus::Pending) {
    // The signal's values last only for this call, so a tracker not yet ready cannot keep them.
    engine::Debug::LogWarning("[Analytics] A tracker that is not ready dropped an event");
    return;
  }
  // Done before the filters below: the core sends each change once, so it would be lost with an
  // ignored event.
  if (trackedData.ChangedProps != nullptr)
    OnChangedProps(*trackedData.ChangedProps);
  if (trackedData.TrackedEvent == nullptr)
    return;
  const IEvent& trackedEvent = *trackedData.TrackedEvent;
  const std::type_index type = typeid(trackedEvent);
  if (const EventDelegates* delegates = CustomEventDelegates()) {
    if (auto it = delegates->find(type); it != delegates->end()) {
      // A delegate takes the event over whole; the ignore and include lists are not asked.
      it->second(trackedEvent, trackedData.ChangedProps);
      return;
    }
  }
  if (const auto* ignore = IgnoreEvents(); ignore != nullptr && ignore->contains(type))
    return;

  std::string_view name;
  const AnalyticParams* data = nullptr;
  if (const auto* custom = dynamic_cast<const CustomEvent*>(&trackedEvent)) {
    name = custom->EventName;
    data = custom->EventProperties ? &*custom->EventProperties : nullptr;
  } else {
    const reflect::TypeInfo* info = reflect::Registry::Find(type);
    if (info == nullptr || !ConvertObjectToDic(trackedEvent, data_))
      return;
    // Must follow the conversion: with custom names set, each CorrectNameOf call overwrites
    // replaced_, which name then points into.
    name = CorrectNameOf(info, info->Name());
    data = &data_;
  }
  if (name.empty())
    return;
  const auto* include = IncludeEvents();
  // The list is matched against the final name, after any renaming, not against the class name.
  if (include == nullptr || include->empty() || include->contains(name))
    OnEvent(name, data);
}

std::string BaseTracker::GetCorrectName(std::string_view rawName) const {
  if (const auto* keys = CustomEventKeys()) {
    if (auto it = keys->find(rawName); it != keys->end())
      return it->second;
  }
  return core::StringExtension::ToSnakeCase(rawName);
}

// Without custom names, the snake-case form is worked out once per type or field and cached under
// its address. With them the lookup runs anew each time and the result lasts only until the next
// call.
const std::string& BaseTracker::CorrectNameOf(const void* key, std::string_view rawName) const {
  const auto* keys = CustomEventKeys();
  if (keys != nullptr && !keys->empty()) {
    replaced_ = GetCorrectName(rawName);
    return replaced_;
  }
  auto it = names_.find(key);
  if (it == names_.end())
    it = names_.emplace(key, core::StringExtension::ToSnakeCase(rawName)).first;
  return it->second;
}

bool BaseTracker::ConvertObjectToDic(const IEvent& obj, AnalyticParams& data) const {
  data.clear();
  const reflect::TypeInfo* type = reflect::Registry::Find(typeid(obj));
  if (type == nullptr) {
    engine::Debug::LogError(
        fmt::format("[Analytics] The event record {0} has no declaration", typeid(obj).name()));
    return false;
  }
  // Fields are addressed from the start of the most derived object, and the IEvent part need not
  // lie there.
  const void* object = dynamic_cast<const void*>(&obj);
  for (const reflect::FieldInfo& field : type->Fields()) {
    const std::string& name = CorrectNameOf(&field, field.Name());
    // Custom keys can map two members to one name; a list holds a name once, so the whole event is
    // given up.
    if (!data.Add(name, ReadField(field, object))) {
      engine::Debug::LogError(fmt::format(
          "[Analytics] Event {0} dropped: two of its members are named {1}", type->Name(), name));
      return false;
    }
  }
  return true;
}

}  // namespace zorrel::services
