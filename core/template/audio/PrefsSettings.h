// The template's saved settings: the vibration switch and the master volume, each with a
// configured default, written to the player's preferences as soon as they change and read back
// at start-up.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <variant>

namespace zorrel::storage {
class PreferenceStore;
}

namespace zorrel::core {

// A setting read or written as another type than it holds.
class IncorrectSettingsType : public std::logic_error {
 public:
  IncorrectSettingsType() : std::logic_error("Incorrect settings type") {}
};

class PrefsSettings {
 public:
  enum class Key { Vibration = 0, Volume = 1 };
  using Value = std::variant<bool, float>;

  PrefsSettings();

  // The settings of the current run.
  static PrefsSettings& Current();

  // Replaces the defaults by what the store holds and writes every later change to it.
  void Load(storage::PreferenceStore& store);
  void SetDefault(Key key, Value value);

  template <class T>
  static T GetSettings(Key key) {
    const Value& value = Current().values_[Index(key)];
    if (!std::holds_alternative<T>(value))
      throw IncorrectSettingsType();
    return std::get<T>(value);
  }
  template <class T>
  static void SetSettings(Key key, T value) {
    PrefsSettings& settings = Current();
    if (!std::holds_alternative<T>(settings.values_[Index(key)]))
      throw IncorrectSettingsType();
    settings.values_[Index(key)] = value;
    settings.Save(key);
  }

  // "settings_" and the key's name: where a setting is kept in the preferences.
  static std::string StoreKey(Key key);

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  void Save(Key key);

  std::array<Value, 2> values_;
  storage::PreferenceStore* store_ = nullptr;
};

}  // namespace zorrel::core
