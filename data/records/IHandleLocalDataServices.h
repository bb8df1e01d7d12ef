// The saved-record store as the game sees it: load a record by its type (the one cached
// instance when there is one), save it into the cache (and to disk at once when forced), write
// everything, erase everything. Every call completes on the main thread.
#pragma once

#include <memory>
#include <vector>

#include "core/records/LocalData.h"
#include "platform/async/Task.h"
#include "platform/reflect/Reflect.h"

namespace zorrel::data {

class IHandleLocalDataServices {
 public:
  virtual ~IHandleLocalDataServices() = default;

  // Makes `data` the cached record of `type` (replacing an earlier one); with `force`, also
  // writes it to the preference store at once.
  virtual async::Task<> Save(const reflect::TypeInfo& type, std::shared_ptr<core::ILocalData> data,
                             bool force = false) = 0;
  // The record of `type`: the cached one, else the stored one, else a new one with its Init
  // defaults. Stored text that is not the record is kept under a key of its own (logged) and
  // the record starts from its defaults. Null when `type` is not a record that can be made.
  virtual async::Task<std::shared_ptr<core::ILocalData>> Load(const reflect::TypeInfo& type) = 0;
  virtual async::Task<std::vector<std::shared_ptr<core::ILocalData>>> Load(
      const std::vector<const reflect::TypeInfo*>& types) = 0;
  // Writes every cached record and flushes once.
  virtual async::Task<> SaveAll() = 0;
  // Erases the stored data and empties the cache.
  virtual async::Task<> DeleteAll() = 0;

  template <class T>
  async::Task<> Save(std::shared_ptr<T> data, bool force = false) {
    return Save(reflect::TypeOf<T>(), std::static_pointer_cast<core::ILocalData>(std::move(data)),
                force);
  }
  // The record as T; a record of another class is an error (std::bad_cast), none stays none.
  template <class T>
  async::Task<std::shared_ptr<T>> Load();
};

template <class T>
async::Task<std::shared_ptr<T>> IHandleLocalDataServices::Load() {
  std::shared_ptr<core::ILocalData> record = co_await Load(reflect::TypeOf<T>());
  if (!record)
    co_return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(record);
  if (!typed)
    throw std::bad_cast();
  co_return typed;
}

}  // namespace zorrel::data
