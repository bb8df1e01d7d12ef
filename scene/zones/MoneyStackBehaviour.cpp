/*
 * Keeps earnings as a running sum, shows them as pooled bills laid one after another on configured
 * places, and pays the sum out while the player stands on the stack. AddMoney raises the sum and
 * queues a bill routine. Update advances the routines and, once the laying flag is down and a
 * player collider is known, calls PickMoney. That pays the wallet, resets the sum and hands the
 * bills to SendBillsToPlayer. The count of laid bills doubles as the index of the next place, so
 * the sum and the bill list have to be emptied together.
 */
#include "scene/zones/MoneyStackBehaviour.h"

#include <limits>

#include <fmt/format.h>

#include "core/pools/ObjectPoolManager.h"
#include "core/reflection/ContainerUtils.h"
#include "core/template/audio/AudioController.h"
#include "core/template/effects/FloatingText.h"
#include "core/tween/TweenExtensions.h"
#include "economy/wallet/IWalletManager.h"
#include "economy/wallet/IncomeMultiplier.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/tween/Tween.h"
#include "progression/tutorial/TutorialController.h"
#include "scene/level/LevelController.h"
#include "scene/signals/ProjectSignals.h"
#include "services/ads/InterstitialService.h"
#include "world/hub/ObjectBrain.h"
#include "world/player/PlayerController.h"
#include "world/stats/StatType.h"

namespace zorrel::scene {

namespace {
// Registers the component type during static initialisation; the comma expression only gives the
// constant a value to hold.
[[maybe_unused]] const bool kRegistered =
    (engine::ComponentRegistry::Global().Register<MoneyStackBehaviour>(), true);
}  // namespace

void MoneyStackBehaviour::Start() {
  InjectServices();
}

void MoneyStackBehaviour::InjectServices() {
  if (injected_)
    return;
  // Set before the lookups, so a service that resolves to null stays null and is not looked up
  // again by a later call.
  injected_ = true;
  // SpawnBill adds at most one bill per place, so this capacity is enough and laying bills does
  // not reallocate.
  activeMoneyElements_.reserve(stackElementsHolders.size());
  routines_.reserve(8);
  playerColliders_.reserve(4);
  di::Container& container = core::ContainerUtils::GetCurrentContainer();
  walletManager_ = container.TryResolve<economy::IWalletManager>();
  signalBus_ = container.TryResolve<di::SignalBus>();
  interstitialService_ = container.TryResolve<services::InterstitialService>();
}

void MoneyStackBehaviour::AddMoney(int amount) {
  if (amount <= 0) {
    engine::Debug::LogError(
        fmt::format("[MoneyStackBehaviour] {0} refused {1} money", gameObject().name(), amount));
    return;
  }
  // The limit is tested by subtraction because the addition itself could overflow. With 2147483640
  // collected and 10 added, the maximum minus 10 is 2147483637, which is below the sum, so the sum
  // becomes the maximum.
  collectedMoney_ = collectedMoney_ > std::numeric_limits<int>::max() - amount
                        ? std::numeric_limits<int>::max()
                        : collectedMoney_ + amount;
  moneyAnimationIsPlaying_ = true;
  // The target is the whole bills the new sum is worth, less those already laid. With 23 money and
  // 2 bills down it is 23 / 5 - 2 = 2, and the remaining 3 money show no bill but are still paid
  // out. A target of 0 ends the routine at its first step.
  routines_.push_back({collectedMoney_ / MONEY_FOR_STACK - ActiveMoneyElementsAmount(), 0, 0});
  // The routine's first step runs at once, as a started routine does.
  AdvanceRoutines(0);
}

bool AddMoneyToStack(MoneyStackBehaviour* stack, int amount, bool tellTutorial,
                     std::string_view prefix, const engine::Component& owner) {
  if (stack == nullptr) {
    engine::Debug::LogError(fmt::format("[{0}] {1} has no money stack: {2} money is lost", prefix,
                                        owner.gameObject().name(), amount));
    return false;
  }
  // The money is on the stack before the tutorial hears of it, so CollectedMoney already includes
  // it at that point.
  stack->AddMoney(amount);
  if (tellTutorial)
    progression::TutorialController::OnMoneyAddedInZone(amount);
  return true;
}

// Called with the frame time from Update and with 0 from AddMoney. With 0, a fresh routine (wait
// 0) lays its first bill, while routines still waiting out their delay do not move.
void MoneyStackBehaviour::AdvanceRoutines(float deltaTime) {
  for (std::size_t i = 0; i < routines_.size();) {
    BillRoutine& routine = routines_[i];
    routine.wait -= deltaTime;
    bool ended = false;
    // Catches up after a long frame by laying several bills in one call. A wait of 0.03 less a
    // frame of 0.1 gives -0.07; one bill brings it to -0.02, a second to 0.03, and the loop stops.
    while (!ended && routine.wait <= 0) {
      // The test for a free place has to come before SpawnBill, which indexes the places without
      // checking the range itself.
      if (routine.spawned >= routine.target ||
          ActiveMoneyElementsAmount() >= static_cast<int>(stackElementsHolders.size()) ||
          !SpawnBill()) {
        ended = true;
        break;
      }
      ++routine.spawned;
      routine.wait += kSpawnDelay;
    }
    if (ended) {
      moneyAnimationIsPlaying_ = false;
      // The next routine slides into this index, so the loop moves on only when nothing was
      // erased.
      routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Takes a bill from the pool for the first unfilled place. The caller must have checked that a
// place is left. On false nothing was added to the pile, and the calling routine ends.
bool MoneyStackBehaviour::SpawnBill() {
  core::ObjectPoolManager* pools = core::ObjectPoolManager::Instance();
  engine::Transform* place = stackElementsHolders[activeMoneyElements_.size()];
  if (pools == nullptr || moneyTemplate == nullptr || place == nullptr)
    return false;
  engine::GameObject* bill = pools->Spawn(moneyTemplate, &transform());
  if (bill == nullptr)
    return false;
  engine::Transform& billTransform = bill->transform();
  billTransform.SetLocalPosition(glm::vec3(0));
  billTransform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  // The bill is a child of the stack, not of its place, so the place's pose is copied in world
  // space.
  billTransform.SetPositionAndRotation(place->position(), place->rotation());
  // Scaled to zero before it is activated, so the bill grows from nothing instead of showing at
  // full size first.
  billTransform.SetLocalScale(glm::vec3(0));
  bill->SetActive(true);
  tween::DOScale(billTransform, DEFAULT_MONEY_SIZE, 0.3f).SetEase(tween::Ease::OutBack);
  activeMoneyElements_.push_back(bill);
  return true;
}

// Bills are laid before the collection test, so a routine that ends in this frame lets the player
// collect in the same frame.
void MoneyStackBehaviour::Update() {
  if (!routines_.empty())
    AdvanceRoutines(engine::Time::deltaTime());
  if (!playerColliders_.empty() && !moneyAnimationIsPlaying_)
    PickMoney();
}

// Runs on each frame the player stands here with no laying in progress, so the early returns must
// leave the sum and the bills untouched: the next frame simply tries again.
void MoneyStackBehaviour::PickMoney() {
  if (collectedMoney_ <= 0)
    return;
  InjectServices();
  // The player standing on the stack is the one paid (the run's player when its collider has
  // no hub of its own).
  world::ObjectBrain* player = nullptr;
  for (const auto& collider : playerColliders_) {
    // Destroyed colliders are passed over. The first live one settles the search, even when it has
    // no hub above it.
    if (engine::Collider* standing = collider.Get()) {
      player = standing->gameObject().GetComponentInParent<world::ObjectBrain>();
      break;
    }
  }
  if (player == nullptr)
    player = world::PlayerController::GetObjectBrain();
  LevelController* level = LevelController::GetInstance();
  const std::string currency = level != nullptr ? level->GetLevelDefaultCurrencyId() : "";
  // Without a player, a level currency or a wallet the money stays for a later collection.
  if (player == nullptr || currency.empty() || walletManager_ == nullptr)
    return;
  // Played only after the checks above, otherwise a collection that cannot go through would repeat
  // the sound every frame.
  core::AudioController::PlaySound(core::AudioController::Sounds().moneyPickUpSound);
  float income = 1;
  if (player->GetStatContainer().HasStat(world::StatType::IncomeMultiplier)) {
    income = player->GetStatContainer().GetStatValue(world::StatType::IncomeMultiplier);
  } else if (!loggedNoIncome_) {
    // Logged once per stack, not on every collection.
    loggedNoIncome_ = true;
    engine::Debug::LogError(
        "[MoneyStackBehaviour] The player has no IncomeMultiplier stat: "
        "money is collected at factor 1");
  }
  const int paid = economy::ApplyIncomeMultiplier(collectedMoney_, income);
  walletManager_->Add(currency, paid);
  // The signal carries the sum before the income factor, while the wallet and the floating text
  // get the multiplied one. It has to be fired before the sum is reset.
  if (signalBus_ != nullptr)
    signalBus_->Fire(MoneyCollectedSignal{.Money = collectedMoney_});
  core::FloatingTextController::SpawnFloatingText("Money", fmt::format("+{0}", paid),
                                                  transform().position() + glm::vec3(0, 6, 2));
  collectedMoney_ = 0;
  // Bills still being laid would show money already collected.
  routines_.clear();
  moneyAnimationIsPlaying_ = false;
  SendBillsToPlayer(player->transform());
  progression::TutorialController::OnMoneyPicked();
  services::InterstitialService* ads = interstitialService_;
  // The tween animates nothing and serves as a one second timer, linked to the stack's object. The
  // callback captures the service pointer rather than the stack.
  tween::To([](float) {}, 0, 1, 1.0f).SetLink(gameObject().Lifetime()).OnComplete([ads] {
    if (ads != nullptr)
      ads->ShowInterstitial("", false, {});
  });
}

// Sends off the bills from the last laid to the first, then empties the list.
void MoneyStackBehaviour::SendBillsToPlayer(engine::Transform& player) {
  engine::Random& random = engine::Random::Shared();
  engine::Ref<engine::Transform> target = &player;
  for (auto it = activeMoneyElements_.rbegin(); it != activeMoneyElements_.rend(); ++it) {
    engine::GameObject* bill = it->Get();
    if (bill == nullptr)
      continue;
    engine::Ref<engine::GameObject> flying = bill;
    // Shrinking and flight draw their durations separately, so a bill can land before it has
    // shrunk away; the landing callback hides it then.
    tween::DOScale(bill->transform(), 0.0f, random.Range(0.6f, 1.4f)).SetEase(tween::Ease::InSine);
    const float up = static_cast<float>(random.Range(5, 10));
    const float right = static_cast<float>(random.Range(-1, 1));
    // It follows the player, so a bill lands on them wherever they walk during its flight.
    core::TweenCasePtr flight = core::TweenExtensions::DOBezierFollow(
        bill->transform(), player, up, right, random.Range(0.4f, 1.0f));
    if (flight == nullptr)
      continue;
    flight->SetEasing(core::Ease::Type::SineIn);
    // Bill and player are captured as refs and looked up on landing, since either may have been
    // destroyed during the flight.
    flight->OnComplete([flying, target] {
      if (engine::GameObject* landed = flying.Get())
        landed->SetActive(false);
      if (engine::Transform* to = target.Get()) {
        if (auto* controller = to->gameObject().GetComponent<world::PlayerController>())
          controller->PlayMoneyPickUpParticle();
      }
    });
  }
  // The bills still in flight are now held only by their tweens, and the next bill starts again at
  // the first place.
  activeMoneyElements_.clear();
}

void MoneyStackBehaviour::OnTriggerEnter(engine::Collider& other) {
  // The active state matters only on entering: switching the stack off does not drop a player
  // already standing on it.
  if (!other.gameObject().CompareTag("Player") || !isActive_)
    return;
  for (const auto& known : playerColliders_) {
    if (known.Get() == &other)
      return;
  }
  playerColliders_.push_back(&other);
}

void MoneyStackBehaviour::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player"))
    return;
  // Refs to destroyed colliders are swept out as well, since they would keep the list non-empty
  // and the player counted as present. The active state is not asked, so leaving a switched-off
  // stack still counts.
  std::erase_if(playerColliders_, [&other](const engine::Ref<engine::Collider>& known) {
    return known.Get() == nullptr || known.Get() == &other;
  });
}

}  // namespace zorrel::scene
