/*
 * Binds the transaction manager, then the services found by their interface, so a new kind of
 * payment or payout needs a service class but no change here.
 */
#include "economy/transactions/TransactionInstaller.h"

#include "core/reflection/ContainerUtils.h"
#include "economy/transactions/AssetServices.h"
#include "economy/transactions/TransactionManager.h"

namespace zorrel::economy {

void TransactionInstaller::InstallBindings() {
  di::Container& c = container();
  c.Bind<ITransactionManager>().To<TransactionManager>().AsSingle();
  core::ContainerUtils::BindInterfacesAndSelfToAllTypeDriveFrom<IPaymentService>(c);
  core::ContainerUtils::BindInterfacesAndSelfToAllTypeDriveFrom<IPayoutService>(c);
}

}  // namespace zorrel::economy
