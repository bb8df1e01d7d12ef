// A map that a scene or template can store: the engine keeps its two lists, keys and values,
// which the map writes before it is stored and reads back after it is loaded (the carried-item
// slots by name are one).
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

namespace zorrel::core {

template <class TKey, class TValue>
class SerializedDictionary : public std::map<TKey, TValue> {
 public:
  using std::map<TKey, TValue>::map;

  // Before the engine stores it: the lists are rebuilt from the entries, in map order.
  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const auto& [key, value] : *this) {
      keyData.push_back(key);
      valueData.push_back(value);
    }
  }

  // After the engine has loaded it: the map is rebuilt from the pairs both lists have; a later
  // duplicate key wins and the longer list's extra elements are ignored.
  void OnAfterDeserialize() {
    this->clear();
    const std::size_t count = std::min(keyData.size(), valueData.size());
    for (std::size_t i = 0; i < count; ++i)
      (*this)[keyData[i]] = valueData[i];
  }

  std::vector<TKey> keyData;
  std::vector<TValue> valueData;
};

}  // namespace zorrel::core
