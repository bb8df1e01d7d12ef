// An installer: one group of bindings (the framework's, the wallet's, a scene's). A context runs
// its installers when it is built; an installer runs others with Container::Install<T>() or
// T::Install(container).
//
//   class WalletInstaller final : public di::Installer<WalletInstaller> {
//    public:
//     void InstallBindings() override { container().Bind<WalletManager>().AsSingle(); }
//   };
#pragma once

#include "platform/di/Container.h"

namespace zorrel::di {

class InstallerBase {
 public:
  virtual ~InstallerBase() = default;
  virtual void InstallBindings() = 0;

 protected:
  Container& container() const { return *container_; }

 private:
  friend class Container;
  Container* container_ = nullptr;
};

template <class Derived>
class Installer : public InstallerBase {
 public:
  template <class... A>
  static void Install(Container& container, A&&... args) {
    container.Install<Derived>(std::forward<A>(args)...);
  }
};

}  // namespace zorrel::di
