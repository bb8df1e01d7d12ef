/*
 * Carries a component's requests outward: name, tag and transform come from the game object it is
 * attached to, while enabling, ticking and delayed calls go to the current ObjectWorld. The
 * accessors dereference gameObject_ unchecked, so they need an attached component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/ObjectWorld.h"
#include "platform/engine/Transform.h"

namespace zorrel::engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}
const std::string& Component::tag() const {
  return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
  ObjectWorld::Current().SetEnabled(*this, enabled);
}

void Component::SetTicking(bool ticking) {
  if (ticking_ == ticking)
    return;
  ticking_ = ticking;
  // Before attachment there is no object, so only the flag is stored and the world is not told.
  if (gameObject_ != nullptr)
    ObjectWorld::Current().ApplyTicking(*this);
}

CancellationToken Component::Lifetime() {
  if (!lifetime_) {
    lifetime_ = std::make_unique<CancellationSource>();
    // The source is made lazily, so one first requested on a dying object is cancelled at once;
    // otherwise its token would look live.
    if (gameObject_->dying_)
      lifetime_->Cancel();
  }
  return lifetime_->Token();
}

void Component::FixedUpdate() {
  unusedPhases_ |= kFixedBit;
}
void Component::Update() {
  unusedPhases_ |= kUpdateBit;
}
void Component::LateUpdate() {
  unusedPhases_ |= kLateBit;
}
// GameObject::SendTriggerStay skips a component once this bit is set, so an override must not call
// this base version.
void Component::OnTriggerStay(Collider& /*other*/) {
  unusedPhases_ |= kStayBit;
}

void Component::Invoke(std::string_view methodName, float delay, std::function<void()> call) {
  InvokeRepeating(methodName, delay, 0, std::move(call));
}

void Component::InvokeRepeating(std::string_view methodName, float delay, float repeatRate,
                                std::function<void()> call) {
  Host& host = Host::Current();
  // A negative delay counts as none: at time 10, a delay of 1.5 is due at 11.5 and a delay of -2
  // at 10.
  const double due = host.time().time + (delay > 0 ? delay : 0);
  host.world().AddInvoke(*this, methodName, due, repeatRate, std::move(call));
}

bool Component::IsInvoking(std::string_view methodName) const {
  return !methodName.empty() && ObjectWorld::Current().IsInvoking(*this, methodName);
}

bool Component::IsInvoking() const {
  return ObjectWorld::Current().IsInvoking(*this, {});
}

void Component::CancelInvoke(std::string_view methodName) {
  if (!methodName.empty())
    ObjectWorld::Current().CancelInvoke(*this, methodName);
}

void Component::CancelInvoke() {
  ObjectWorld::Current().CancelAllInvokes(*this);
}

}  // namespace zorrel::engine
