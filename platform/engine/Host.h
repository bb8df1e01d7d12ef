// One run of the game: the frame loop, time, the clock, the random generator and every registry
// that lives for the run. Creating a Host gives a clean world; destroying it tears everything
// down. Static access (Time, Tween, the template services) reads the current Host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Time.h"

namespace zorrel::engine {

class ObjectWorld;

// The phases of a frame that areas attach their work to, in frame order.
enum class FramePhase {
  Input,        // after time advanced: scheduled touches and keys
  FixedUpdate,  // once per fixed step, after the components' fixed update (physics, fixed tweens)
  Update,       // after the components' update: invokes, tweens, timers, task resumption
  LateUpdate,   // after the components' late update: late tweens
  EndOfFrame,   // after the frame's destroys: end-of-frame waits, scene activations
};

struct HostOptions {
  float fixedDeltaTime = 0.02f;
  std::uint64_t seed = 0;
  // Root of the game's data (scenes, resources, addressables).
  std::filesystem::path dataPath = "assets";
  // The player's preference file (the storage area opens it); empty for the default place.
  std::filesystem::path preferencesFile = {};
  // Where the game writes files of its own (downloads, caches); empty: the preference file's
  // folder, or the working folder.
  std::filesystem::path persistentDataPath = {};
  // What the application reports about itself.
  std::string applicationVersion = "1.0.0";
  std::string applicationIdentifier = "com.zorrel.clinic";
  // The clock the Host reads; a SystemClock when none is given. Not owned.
  IClock* clock = nullptr;
};

class Host {
 public:
  explicit Host(HostOptions options = {});
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The Host of this run; fails hard when there is none.
  static Host& Current();
  static Host* TryCurrent();

  // Runs one frame of `dt` seconds of unscaled time.
  void Step(float dt);
  // Runs `frames` frames of `dt` each.
  void Run(int frames, float dt);

  // Attaches work to a phase of every frame. Hooks of one phase run in registration order; a
  // hook added during a phase runs from the next frame. Dropping the handle detaches it.
  Subscription AddHook(FramePhase phase, std::function<void()> hook);

  // Hands work to the main thread from any thread; it runs in the next update phase.
  void Post(std::function<void()> work);

  // A service that lives for the run (tween engine, physics world, pools...): made on first use
  // with its default constructor, destroyed with the Host in reverse order of creation.
  template <class T>
  T& Get() {
    const std::type_info* key = &typeid(T);
    for (auto& service : services_) {
      if (service.key == key)
        return *static_cast<T*>(service.instance.get());
    }
    auto instance = std::make_shared<T>();
    T& ref = *instance;
    services_.push_back({key, std::shared_ptr<void>(std::move(instance))});
    return ref;
  }
  template <class T>
  T* TryGet() {
    const std::type_info* key = &typeid(T);
    for (auto& service : services_) {
      if (service.key == key)
        return static_cast<T*>(service.instance.get());
    }
    return nullptr;
  }

  // Tells every active component that the application was paused or resumed, or gained or
  // lost focus (the host program calls these; tests too).
  void SetApplicationPause(bool paused);
  void SetApplicationFocus(bool focused);
  // Sends the quit callback to every active component and marks the run as ending; the host
  // program stops stepping after the frame.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  ObjectWorld& world() { return *world_; }
  TimeState& time() { return time_; }
  IClock& clock() { return *clock_; }
  Random& random() { return random_; }
  const std::filesystem::path& dataPath() const { return options_.dataPath; }
  const std::filesystem::path& preferencesFile() const { return options_.preferencesFile; }
  const HostOptions& options() const { return options_; }
  // Whether the application has focus and is not paused (kept by the notifications above).
  bool isFocused() const { return focused_; }
  bool isPaused() const { return paused_; }
  bool IsInFrame() const { return inFrame_; }

 private:
  // Every type is linked once, so its type_info's address names it.
  struct Service {
    const std::type_info* key;
    std::shared_ptr<void> instance;
  };
  struct Hooks;
  void RunHooks(FramePhase phase);
  void DrainPosted();

  HostOptions options_;
  std::unique_ptr<IClock> ownedClock_;
  IClock* clock_;
  TimeState time_;
  Random random_;
  std::shared_ptr<Hooks> hooks_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<Service> services_;
  std::unique_ptr<ObjectWorld> world_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool paused_ = false;
  bool quitSent_ = false;
  bool inFrame_ = false;
  Host* previous_ = nullptr;
};

}  // namespace zorrel::engine
