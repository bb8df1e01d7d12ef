/*
 * Keeps the two settings in an array indexed by Key, where the type each slot starts with is the
 * type it must keep. Load attaches a store and overlays its values on the defaults; from then on
 * SetSettings saves through Save.
 */
#include "core/template/audio/PrefsSettings.h"

#include "platform/engine/Host.h"
#include "platform/storage/PreferenceStore.h"

namespace zorrel::core {

namespace {
const char* KeyName(PrefsSettings::Key key) {
  return key == PrefsSettings::Key::Vibration ? "Vibration" : "Volume";
}
}  // namespace

PrefsSettings::PrefsSettings() : values_{Value(true), Value(1.0f)} {}

PrefsSettings& PrefsSettings::Current() {
  return engine::Host::Current().Get<PrefsSettings>();
}

std::string PrefsSettings::StoreKey(Key key) {
  return std::string("settings_") + KeyName(key);
}

void PrefsSettings::SetDefault(Key key, Value value) {
  // Compares the variant alternatives, so a float offered for Vibration throws instead of changing
  // the slot's type.
  if (values_[Index(key)].index() != value.index())
    throw IncorrectSettingsType();
  values_[Index(key)] = value;
}

void PrefsSettings::Load(storage::PreferenceStore& store) {
  store_ = &store;
  for (const Key key : {Key::Vibration, Key::Volume}) {
    const std::string name = StoreKey(key);
    if (!store.HasKey(name))
      continue;
    Value& value = values_[Index(key)];
    if (std::holds_alternative<bool>(value)) {
      const std::string text = store.GetString(name);
      // Any other text leaves the current value in place.
      if (text == "True" || text == "true")
        value = true;
      else if (text == "False" || text == "false")
        value = false;
    } else {
      value = store.GetFloat(name, std::get<float>(value));
    }
  }
}

void PrefsSettings::Save(Key key) {
  // Before Load there is no store, so changes last in memory only.
  if (store_ == nullptr)
    return;
  const Value& value = values_[Index(key)];
  if (const bool* flag = std::get_if<bool>(&value)) {
    store_->SetString(StoreKey(key), *flag ? "True" : "False");
  } else {
    store_->SetFloat(StoreKey(key), std::get<float>(value));
  }
}

}  // namespace zorrel::core
