#include "platform/di/Errors.h"

#include "platform/reflect/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zorrel::di {

std::string TypeName(std::type_index type) {
  // The registry's name when the class is declared there; else the compiler's, without the
  // namespaces that add nothing to a message.
  if (const reflect::TypeInfo* info = reflect::Registry::Find(type)) {
    return std::string(info->FullName());
  }
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  for (std::string_view prefix : {"zorrel::", "(anonymous namespace)::"}) {
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) {
      name.erase(at, prefix.size());
    }
  }
  return name;
}

}  // namespace zorrel::di
