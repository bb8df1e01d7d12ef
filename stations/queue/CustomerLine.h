// A line of customers standing one behind the other in front of a counter: slot 0 is the head,
// each joins at the back and walks to its slot, then waits (for treatment at the head). Every
// customer is held weakly with the life it joined in, so one recycled or begun again leaves the
// line and the rest move up.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace zorrel::world {
class ObjectBrain;
}

namespace zorrel::stations {

class CustomerLine {
 public:
  // What the counter that owns the line says and hears.
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual glm::vec3 GetQueuePosition(int index) const = 0;
    // The head starts walking to slot 0 (it is not ready to be served until it arrives).
    virtual void OnHeadWalking() {}
    // The head reached slot 0 and waits for treatment.
    virtual void OnHeadArrived() {}
    // The last customer left.
    virtual void OnLineEmptied() {}
  };

  explicit CustomerLine(Owner& owner) : owner_(owner) {}

  int Length() const { return static_cast<int>(customers_.size()); }
  // The customer in slot `index`, or null.
  world::ObjectBrain* At(int index) const;
  // In the line in its current life.
  bool Contains(const world::ObjectBrain& customer) const;
  // Joins at the back and walks to its slot; one already in the line keeps its place. False for
  // one already queued.
  bool Enqueue(world::ObjectBrain& customer);
  // Walks a customer of the line to a slot (at once when it stands there) and then sets it
  // waiting: for treatment at the head (`isPeak`), in line otherwise. Others are ignored.
  void MoveToQueuePosition(world::ObjectBrain& customer, bool isPeak, glm::vec3 targetPos,
                           std::function<void()> onComplete);
  // The customer leaves wherever it stands; the ones behind it move up. False when it is not
  // in the line.
  bool Remove(const world::ObjectBrain& customer);
  // Drops slot `index`; the ones behind move up.
  void RemoveAt(std::size_t index);
  // Drops customers recycled, retired or begun again since they joined.
  void DropStaleCustomers();
  void Clear() { customers_.clear(); }

 private:
  struct QueuedCustomer {
    engine::Ref<world::ObjectBrain> brain;
    int life = 0;
    Subscription recycled;
    Subscription arrived;
    // The walk to its slot: where it ends and what follows the arrival.
    glm::vec3 target{0};
    bool isPeak = false;
    bool walking = false;
    std::function<void()> onComplete;
  };

  int IndexOf(const world::ObjectBrain& customer, int life) const;
  QueuedCustomer* FindQueued(const world::ObjectBrain& customer, int life);
  void OnSlotReached(world::ObjectBrain& customer, int life);
  void Arrive(world::ObjectBrain& customer, QueuedCustomer& queued);
  void MoveLineUp(std::size_t from);

  Owner& owner_;
  std::vector<QueuedCustomer> customers_;
};

}  // namespace zorrel::stations
