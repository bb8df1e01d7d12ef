/*
 * Copies materials and edits their keyword sets, leaving the source material unchanged.
 */
#include "platform/render/Material.h"

namespace zorrel::render {

std::shared_ptr<Material> Material::Instance(const Material& source) {
  auto copy = std::make_shared<Material>(source);
  constexpr std::string_view kSuffix = " (Instance)";
  // An instance of an instance keeps a single suffix.
  if (!copy->name_.ends_with(kSuffix))
    copy->name_ += kSuffix;
  return copy;
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end())
    keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.find(keyword) != keywords_.end();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Assigns just the PropertyBag part, so this material keeps its own shader and name.
  static_cast<PropertyBag&>(*this) = other;
  keywords_ = other.keywords_;
}

}  // namespace zorrel::render
