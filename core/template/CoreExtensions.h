// Small helpers the game's code leans on everywhere: transform resets, vector and colour edits,
// random picks, shuffles and sums over lists, the plain completion callback, the optional
// configured value, and deleting one of the game's own files.
#pragma once

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/render/Color.h"

namespace zorrel::core {

// A completion callback without arguments. Several can be combined into one.
class SimpleCallback {
 public:
  SimpleCallback() = default;
  SimpleCallback(std::nullptr_t) {}
  template <class F>
  requires std::is_invocable_v<F&> &&(!std::is_same_v<std::decay_t<F>, SimpleCallback>)
      SimpleCallback(F&& call) {  // NOLINT: implicit, as a callback is passed
    calls_.emplace_back(std::forward<F>(call));
  }

  SimpleCallback& operator+=(SimpleCallback other) {
    for (auto& call : other.calls_)
      calls_.push_back(std::move(call));
    return *this;
  }
  explicit operator bool() const { return !calls_.empty(); }
  void operator()() const {
    // A call may replace the callback it came from, so run a copy.
    const auto calls = calls_;
    for (const auto& call : calls)
      call();
  }

 private:
  std::vector<std::function<void()>> calls_;
};

// A configured value that may be left empty. A reference left empty is never enabled.
template <class T>
class Optional {
 public:
  Optional() = default;
  Optional(T initialValue, bool enabled) { Init(std::move(initialValue), enabled); }

  bool Enabled() const { return enabled; }
  const T& Value() const { return value; }

  bool enabled = false;
  T value{};

 private:
  void Init(T initialValue, bool isEnabled) {
    value = std::move(initialValue);
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
      enabled = isEnabled && value != nullptr;
    } else if constexpr (requires { value.IsAlive(); }) {
      enabled = isEnabled && value.IsAlive();
    } else if constexpr (requires {
                           static_cast<bool>(value);
                           value.reset();
                         }) {
      enabled = isEnabled && static_cast<bool>(value);
    } else {
      enabled = isEnabled;
    }
  }
};

namespace CoreExtensions {

inline engine::Transform& ResetLocal(engine::Transform& transform) {
  transform.SetLocalPosition(glm::vec3(0));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
  return transform;
}
inline engine::Transform& ResetGlobal(engine::Transform& transform) {
  transform.SetPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
  return transform;
}

inline glm::vec3 AddToY(glm::vec3 vector, float value) {
  return {vector.x, vector.y + value, vector.z};
}
inline glm::vec3 SetY(glm::vec3 vector, float value) {
  return {vector.x, value, vector.z};
}
inline glm::vec2 SetY(glm::vec2 vector, float value) {
  return {vector.x, value};
}
inline glm::vec3 ToVector3(float value) {
  return glm::vec3(value);
}

inline render::Color SetAlpha(render::Color color, float aValue) {
  color.a = aValue;
  return color;
}
inline render::Color SetAlpha(render::Color color, int aValue) {
  color.a = static_cast<float>(aValue) / 255.0f;
  return color;
}

// An element at a random index; callers check IsNullOrEmpty first (an empty list gives T{}).
template <class T>
T GetRandomItem(std::span<const T> items) {
  if (items.empty())
    return T{};
  const int index = engine::Host::Current().random().Range(0, static_cast<int>(items.size()));
  return items[static_cast<std::size_t>(index)];
}
template <class T>
T GetRandomItem(const std::vector<T>& items) {
  return GetRandomItem(std::span<const T>(items));
}

template <class T>
bool IsInRange(const std::vector<T>& items, int value) {
  return value >= 0 && value < static_cast<int>(items.size());
}
template <class T>
bool IsNullOrEmpty(const std::vector<T>* items) {
  return items == nullptr || items->empty();
}
template <class T>
bool IsNullOrEmpty(const std::vector<T>& items) {
  return items.empty();
}

template <class T>
void Shuffle(std::span<T> items) {
  engine::Random& random = engine::Host::Current().random();
  for (int n = static_cast<int>(items.size()); n > 1; --n) {
    const int k = random.Range(0, n);
    std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(n - 1)]);
  }
}
template <class T>
void Shuffle(std::vector<T>& items) {
  Shuffle(std::span<T>(items));
}

template <class T, class Selector>
auto Sum(const std::vector<T>& items, Selector selector) {
  using Result = std::decay_t<std::invoke_result_t<Selector&, const T&>>;
  Result total{};
  for (const T& item : items)
    total += selector(item);
  return total;
}

}  // namespace CoreExtensions

namespace Serializer {
// Deletes a file directly inside the game's own folder; a missing file is no error. A name that
// would leave the folder (a path, "..") is refused.
bool DeleteFileAtPDP(std::string_view fileName);
}  // namespace Serializer

}  // namespace zorrel::core
