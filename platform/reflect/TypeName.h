// The names a reflected class is known by in saved games and data: "Namespace.Class, Module".
// They are worked out at compile time from where the class is declared, so they stay the same on
// every compiler and every release as long as the class keeps its namespace and name.
#pragma once

#include <cstddef>
#include <string_view>

namespace zorrel::reflect::detail {

// The names of one class, kept in one fixed buffer so they are constant expressions.
struct TypeNames {
  static constexpr std::size_t kCapacity = 240;
  char buffer[kCapacity] = {};
  // Offsets into buffer: "<namespace>.<name>, <module>" is stored once; the parts are views of it.
  std::size_t namespaceSize = 0;
  std::size_t nameBegin = 0, nameSize = 0;
  std::size_t moduleBegin = 0, moduleSize = 0;
  std::size_t totalSize = 0;
  bool valid = false;

  constexpr std::string_view Name() const { return {buffer + nameBegin, nameSize}; }
  constexpr std::string_view Namespace() const { return {buffer, namespaceSize}; }
  constexpr std::string_view Module() const { return {buffer + moduleBegin, moduleSize}; }
  // "zorrel.data.ItemRecord"
  constexpr std::string_view FullName() const { return {buffer, nameBegin + nameSize}; }
  // "zorrel.data.ItemRecord, zorrel.data"
  constexpr std::string_view AssemblyQualifiedName() const { return {buffer, totalSize}; }
};

// `signature` is the compiler's text for the declaring probe function, which names the function
// with its namespace ("... zorrel::data::zorrel_reflect_names(...)"); `probe` is that function's
// own name and `cls` the class as written in the declaration.
constexpr TypeNames MakeTypeNames(std::string_view signature, std::string_view probe,
                                  std::string_view cls) {
  TypeNames names;
  const std::size_t at = signature.find(probe);
  if (at == std::string_view::npos)
    return names;
  std::size_t start = signature.rfind(' ', at);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::string_view ns = signature.substr(start, at - start);  // "zorrel::data::" or ""
  if (ns.size() < 2 || ns.substr(ns.size() - 2) != "::")
    return names;
  ns.remove_suffix(2);
  for (char c : ns) {
    // An anonymous namespace has no stable name; refuse it.
    if (c == '(' || c == '{' || c == ' ' || c == '<')
      return names;
  }
  std::size_t out = 0;
  auto put = [&](char c) {
    if (out < TypeNames::kCapacity)
      names.buffer[out] = c;
    ++out;
  };
  auto putDotted = [&](std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ':' && i + 1 < text.size() && text[i + 1] == ':') {
        put('.');
        ++i;
      } else {
        put(text[i]);
      }
    }
  };
  putDotted(ns);
  names.namespaceSize = out;
  put('.');
  names.nameBegin = out;
  putDotted(cls);
  names.nameSize = out - names.nameBegin;
  put(',');
  put(' ');
  // The module is the first two levels of the namespace: zorrel::data::quests -> "zorrel.data".
  names.moduleBegin = out;
  int levels = 0;
  for (std::size_t i = 0; i < names.namespaceSize; ++i) {
    const char c = names.buffer[i];
    if (c == '.' && ++levels == 2)
      break;
    put(c);
  }
  names.moduleSize = out - names.moduleBegin;
  names.totalSize = out;
  names.valid = out <= TypeNames::kCapacity;
  return names;
}

}  // namespace zorrel::reflect::detail
