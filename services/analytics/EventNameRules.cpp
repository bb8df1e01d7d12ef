/*
 * Checks names and values and answers with a text: Valid, or the first reason found. The tests run
 * in a fixed order, so a name that breaks several rules reports only the earliest.
 */
#include "services/analytics/EventNameRules.h"

#include <string>

#include "platform/sdk/EventAnalyticsService.h"

namespace zorrel::services::EventNameRules {

namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// Characters, not bytes: a UTF-8 continuation byte does not start one.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    // Continuation bytes have the top bits 10. For "é", bytes C3 A9, C3 counts and A9 does not,
    // which gives 1.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++count;
  }
  return count;
}

}  // namespace

std::string_view IsNameValid(std::optional<std::string_view> name) {
  if (!name)
    return "Name is null";
  const std::string_view str = *name;
  // The limit is inclusive: 40 characters pass, 41 do not.
  if (Characters(str) > MaxNameLength)
    return "Name is too long";
  // The empty test must come first, since front() on an empty view is undefined.
  if (str.empty() || !IsLetter(str.front()))
    return "Name does not start with letter";
  for (char c : str) {
    if (!IsNameCharacter(c))
      return "Name contains special characters";
  }
  for (std::string_view prefix : sdk::EventAnalyticsService::ReservedPrefixes) {
    if (str.starts_with(prefix))
      return "Name begins with a prefix the service reserves for itself";
  }
  return Valid;
}

std::string_view IsParameterValueValid(const AnalyticValue& value) {
  // A value that holds nothing keeps length 0 and so passes.
  std::size_t length = 0;
  if (const auto* text = std::get_if<std::string>(&value)) {
    length = Characters(*text);
  } else if (!std::holds_alternative<std::monostate>(value)) {
    std::string shown;
    ToDisplayText(value, shown);
    length = shown.size();
  }
  return length <= MaxValueLength ? Valid : "Parameter too long";
}

}  // namespace zorrel::services::EventNameRules
