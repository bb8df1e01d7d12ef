// A fresh run of the game for one test: a Host on a fake clock with a fixed frame step, and
// helpers to step it and to build the few objects a test needs. Time moves only through Step.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/TempFolder.h"

namespace zorrel::testing {

// The repository's assets folder (tests run from the source folder; ZORREL_SOURCE_DIR wins).
std::filesystem::path SourceDir();
std::filesystem::path AssetsDir();
class HostFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // An empty `dataPath` gives the run an empty data folder in TempDir(): the test's scenes
  // and files are its own.
  explicit HostFixture(engine::HostOptions options = {});
  ~HostFixture() override;
  // The run ends here, while the members of a derived fixture (journals, counters that
  // components write to) still live.
  void TearDown() override;

  // Ends this run as the player quitting does (quit callbacks, then the Host goes) and starts
  // the next run on the same device: same options, same preference file and data folders.
  void Restart();

  // Runs `frames` frames of `dt` seconds, moving the fake clock by the same amount first.
  void Step(int frames = 1, float dt = kFrame);
  // Steps until `seconds` of unscaled time have passed (whole frames of `dt`).
  void StepSeconds(float seconds, float dt = kFrame);

  // An active object at the root of the active scene, or under `parent`.
  engine::GameObject& Make(std::string_view name);
  engine::GameObject& Make(std::string_view name, engine::GameObject& parent);
  // A loaded scene holding one root object per name.
  engine::Scene MakeScene(std::string_view name, std::initializer_list<std::string_view> roots);

  // A folder of this test's own, removed when the test ends; the run's persistent data path
  // and preference file live in it unless the options named others.
  const std::filesystem::path& TempDir() const { return tempDir_.path(); }

  engine::Host& host() { return *host_; }
  engine::FakeClock& clock() { return clock_; }

 private:
  TempFolder tempDir_;
  engine::FakeClock clock_;
  engine::HostOptions options_;
  std::unique_ptr<engine::Host> host_;
};

}  // namespace zorrel::testing
