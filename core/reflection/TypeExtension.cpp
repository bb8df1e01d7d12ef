/*
 * Walks the single chain of declared bases upwards from the checked type, comparing type ids, so a
 * type counts as its own subclass.
 */
#include "core/reflection/TypeExtension.h"

namespace zorrel::core {

bool TypeExtension::IsSubclassOfRawGeneric(const reflect::TypeInfo& toCheck,
                                           const reflect::TypeInfo& baseType) {
  for (const reflect::TypeInfo* type = &toCheck; type != nullptr; type = type->Base()) {
    if (type->Id() == baseType.Id())
      return true;
  }
  return false;
}

}  // namespace zorrel::core
