/*
 * Builds the asset prefix, the info address and the zip path from the settings, and turns a source
 * type into its reflected name. The three builders take the version through CheckedVersion, which
 * throws unless IsSafeVersion accepts it. Setting a version checks nothing, so a bad one surfaces
 * when the first path is built.
 */
#include "data/blueprint/BlueprintConfig.h"

#include <fmt/format.h>

#include <cctype>

namespace zorrel::data {

std::string_view ToString(BlueprintSourceType type) {
  const auto* entry = zorrel_reflect_enum(reflect::Tag<BlueprintSourceType>{})
                          .FindValue(static_cast<std::int64_t>(type));
  return entry ? entry->name : "Unknown";
}

namespace {

std::string ReplaceVersion(std::string_view format, std::string_view version) {
  std::string out;
  out.reserve(format.size() + version.size());
  // Copies the format and puts the version in place of each "{0}"; inserted text is not scanned
  // again.
  for (std::size_t i = 0; i < format.size();) {
    if (format.substr(i, 3) == "{0}") {
      out += version;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

// Percent-encodes everything outside the unreserved characters, so the text stays one segment.
std::string EncodeSegment(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // The characters that IsSafeVersion accepts are all kept here, so the encoding shows in the
    // refusal message, where "1/0" reads "1%2F0".
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

}  // namespace

bool BlueprintConfig::IsSafeVersion(std::string_view version) {
  if (version.empty() || version == "." || version == ".." || version.size() > 64)
    return false;
  for (unsigned char c : version) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain)
      return false;
  }
  // "1..0" passes the character check above and is refused here.
  return version.find("..") == std::string_view::npos;
}

const std::string& BlueprintConfig::CheckedVersion() const {
  if (!IsSafeVersion(currentBlueprintVersion)) {
    throw InvalidBlueprintVersion(
        "Blueprint version '" + EncodeSegment(currentBlueprintVersion) +
        "' is refused: only letters, digits, '.', '-' and '_' are allowed");
  }
  return currentBlueprintVersion;
}

std::string BlueprintConfig::AddressableBlueprintPath() const {
  return ReplaceVersion(addressableBlueprintPath, CheckedVersion());
}

std::string BlueprintConfig::FetchBlueprintUri() const {
  return ReplaceVersion(fetchBlueprintUri, EncodeSegment(CheckedVersion()));
}

// OnEnable supplies the folder; while it is empty, the result starts with "/Blueprints_v".
std::string BlueprintConfig::BlueprintZipFilepath() const {
  return persistentDataPath + "/Blueprints_v" + CheckedVersion() + ".zip";
}

void BlueprintConfig::OnEnable(const std::filesystem::path& applicationPersistentDataPath) {
  persistentDataPath = applicationPersistentDataPath.string();
}

}  // namespace zorrel::data
