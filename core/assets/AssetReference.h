// Stored references to assets of the catalogue: an asset by its GUID key, a label by its text.
#pragma once

#include <string>

#include "platform/reflect/Reflect.h"

namespace zorrel::core {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid) : m_AssetGUID(std::move(guid)) {}

  std::string m_AssetGUID;

  const std::string& RuntimeKey() const { return m_AssetGUID; }
  // A key the catalogue knows.
  bool RuntimeKeyIsValid() const;
  std::string ToString() const { return "[" + m_AssetGUID + "]"; }
};
ZORREL_REFLECT(AssetReference, m_AssetGUID)

class AssetLabelReference {
 public:
  std::string labelString;
  const std::string& RuntimeKey() const { return labelString; }
};
ZORREL_REFLECT(AssetLabelReference, labelString)

}  // namespace zorrel::core
