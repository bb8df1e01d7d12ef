// A dictionary's add operation: a key may be added once; adding it again is a duplicate-key
// error naming the key, and leaves the stored value alone.
#pragma once

#include <utility>

#include "core/collections/CollectionErrors.h"
#include "core/collections/TextForm.h"

namespace zorrel::core::detail {

template <class Map, class K, class V>
auto& AddPair(Map& map, K&& key, V&& value) {
  auto [it, added] = map.try_emplace(std::forward<K>(key), std::forward<V>(value));
  if (!added)
    throw DuplicateKeyException(ToText(it->first));
  return it->second;
}

}  // namespace zorrel::core::detail
