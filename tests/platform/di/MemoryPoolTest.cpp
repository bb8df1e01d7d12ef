/*
 * Checks pools that reset and reuse their objects, and factories that build new ones from the
 * container's services plus the caller's arguments. A pooled timer receives a handle when it is
 * spawned and returns itself through it, so its user needs no access to the pool. The shared log
 * service records each reset, which lets the test see that it ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/Factory.h"
#include "platform/di/MemoryPool.h"

namespace zorrel::di {
namespace {

struct ILogService {
  std::vector<std::string> lines;
};

// A cooldown timer as the screens use it: it gives itself back to its pool when disposed.
struct AutoCooldownTimer {
  using Inject = di::Inject<ILogService>;
  explicit AutoCooldownTimer(ILogService& log) : log(log) {}
  void OnSpawned(PoolHandle handle, long seconds) {
    pool = handle;
    remaining = seconds;
  }
  void OnDespawned() {
    // Written before the value is cleared; the other way round the log would read "reset 0" and
    // not "reset 30".
    log.lines.push_back("reset " + std::to_string(remaining));
    remaining = 0;
  }
  void Dispose() { pool.Despawn(); }
  ILogService& log;
  PoolHandle pool;
  long remaining = 0;
};

TEST(MemoryPool, ResetsOnDespawnAndHandsTheSameObjectOutAgain) {
  Container c;
  c.Bind<ILogService>().AsSingle();
  BindPoolFactory<AutoCooldownTimer, long>(c, 2);
  auto& pool = c.Resolve<MemoryPool<AutoCooldownTimer, long>>();
  EXPECT_EQ(pool.NumInactive(), 2u);  // pre-warmed

  auto& factory = c.Resolve<PoolFactory<AutoCooldownTimer, long>>();
  AutoCooldownTimer& timer = factory.Create(30);
  EXPECT_EQ(timer.remaining, 30);
  EXPECT_EQ(&timer.log, &c.Resolve<ILogService>());
  timer.Dispose();
  EXPECT_EQ(c.Resolve<ILogService>().lines, std::vector<std::string>{"reset 30"});
  EXPECT_EQ(timer.remaining, 0);
  EXPECT_FALSE(timer.pool);

  // Dispose already returned the timer, so the pool refuses it rather than listing it as free
  // twice.
  EXPECT_THROW(pool.Despawn(timer), InjectionError);  // given back twice
  AutoCooldownTimer& again = factory.Create(5);
  EXPECT_EQ(&again, &timer);
  factory.Create(6);
  // The two pre-warmed objects went to the timers with 5 and 6, so this call makes the pool grow
  // to three.
  factory.Create(7);
  EXPECT_EQ(pool.NumTotal(), 3u);
  EXPECT_EQ(pool.NumActive(), 3u);
}

TEST(MemoryPool, ResetHookRunsForPlainObjects) {
  // Nothing is pre-warmed, so the first Spawn calls the maker.
  MemoryPool<std::vector<int>> pool([] { return std::make_unique<std::vector<int>>(); }, 0,
                                    [](std::vector<int>& v) { v.clear(); });
  auto& list = pool.Spawn();
  list.push_back(1);
  pool.Despawn(list);
  EXPECT_TRUE(pool.Spawn().empty());
}

struct Presenter {
  using Inject = di::Inject<ILogService, std::string>;
  Presenter(ILogService& log, std::string& name) : log(log), name(name) {}
  ILogService& log;
  std::string name;
};

TEST(Factory, MakesNewWiredObjectsWithTheCallersArguments) {
  Container c;
  c.Bind<ILogService>().AsSingle();
  BindFactory<Presenter, std::string&>(c);
  std::string name = "Store";
  auto presenter = c.Resolve<Factory<Presenter, std::string&>>().Create(name);
  EXPECT_EQ(presenter->name, "Store");
  EXPECT_EQ(&presenter->log, &c.Resolve<ILogService>());
}

}  // namespace
}  // namespace zorrel::di
