/*
 * Builds the host for one test from options whose empty paths are filled in from the test's temp
 * folder, then drives it frame by frame on the fake clock. The resolved options are kept, so
 * Restart can build a second host over the same files.
 */
#include "tests/support/HostFixture.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/Transform.h"

namespace zorrel::testing {

std::filesystem::path SourceDir() {
  if (const char* dir = std::getenv("ZORREL_SOURCE_DIR"); dir != nullptr && *dir != '\0') {
    return dir;
  }
  return std::filesystem::current_path();
}

std::filesystem::path AssetsDir() {
  return SourceDir() / "assets";
}

HostFixture::HostFixture(engine::HostOptions options) : tempDir_("host") {
  options.clock = &clock_;
  if (options.persistentDataPath.empty())
    options.persistentDataPath = tempDir_.path();
  if (options.preferencesFile.empty())
    options.preferencesFile = tempDir_ / "prefs.json";
  // "assets" is a marker for the repository's folder, not a path relative to the working
  // directory.
  if (options.dataPath == "assets") {
    options.dataPath = AssetsDir();
  } else if (options.dataPath.empty()) {
    options.dataPath = tempDir_ / "data";
    std::filesystem::create_directories(options.dataPath);
  }
  options_ = options;
  host_ = std::make_unique<engine::Host>(options_);
}

void HostFixture::Restart() {
  host_->Quit();
  // The old host is destroyed before the next is built, so the two don't overlap on the same
  // preference file.
  host_.reset();
  host_ = std::make_unique<engine::Host>(options_);
}

HostFixture::~HostFixture() {
  // Does nothing when TearDown has already emptied the pointer.
  host_.reset();
}

void HostFixture::TearDown() {
  host_.reset();
}

void HostFixture::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    clock_.Advance(dt);
    host_->Step(dt);
  }
}

void HostFixture::StepSeconds(float seconds, float dt) {
  // The small subtraction absorbs float error: a quotient of 30.00001 gives 30 frames, not 31,
  // while 30.5 still rounds up to 31.
  Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

engine::GameObject& HostFixture::Make(std::string_view name) {
  return engine::GameObject::Create(name);
}

engine::GameObject& HostFixture::Make(std::string_view name, engine::GameObject& parent) {
  return engine::GameObject::Create(name, parent.transform());
}

engine::Scene HostFixture::MakeScene(std::string_view name,
                                     std::initializer_list<std::string_view> roots) {
  engine::Scene scene = engine::SceneManager::CreateScene(name);
  for (std::string_view root : roots)
    engine::GameObject::Create(root, scene);
  return scene;
}

}  // namespace zorrel::testing
