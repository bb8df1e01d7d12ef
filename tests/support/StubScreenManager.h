// A screen manager for tests of code that only asks for screens: every call completes at once
// and does nothing; a test derives it and overrides the calls it watches.
#pragma once

#include "screens/IScreenManager.h"

namespace zorrel::testing {

class StubScreenManager : public screens::IScreenManager {
 public:
  using IScreenManager::GetScreen;
  using IScreenManager::OpenScreen;
  async::Task<screens::IScreenPresenter*> GetScreen(const screens::ScreenType&) override {
    co_return nullptr;
  }
  async::Task<screens::IScreenPresenter*> OpenScreen(const screens::ScreenType&) override {
    co_return nullptr;
  }
  async::Task<screens::IScreenPresenter*> OpenScreen(const screens::ScreenType&,
                                                     ModelOpening) override {
    co_return nullptr;
  }
  async::Task<> CloseCurrentScreen() override { co_return; }
  void CloseAllScreen() override {}
  async::Task<> CloseAllScreenAsync() override { co_return; }
  void CleanUpAllScreen() override {}
  engine::Transform* CurrentRootScreen() const override { return nullptr; }
  void SetCurrentRootScreen(engine::Transform*) override {}
  engine::Transform* CurrentHiddenRoot() const override { return nullptr; }
  void SetCurrentHiddenRoot(engine::Transform*) override {}
  engine::Transform* CurrentOverlayRoot() const override { return nullptr; }
  void SetCurrentOverlayRoot(engine::Transform*) override {}
  screens::RootUICanvas* RootUICanvas() const override { return nullptr; }
  void SetRootUICanvas(screens::RootUICanvas*) override {}
  const rx::ReactiveProperty<screens::IScreenPresenter*>& CurrentActiveScreen() const override {
    return current_;
  }

 private:
  rx::ReactiveProperty<screens::IScreenPresenter*> current_{nullptr};
};

}  // namespace zorrel::testing
