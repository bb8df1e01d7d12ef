/*
 * Runs the image loader against a local HTTPS test server and a stepped engine host, covering
 * downloads, the cache, shared requests, failures and local sprites. A test starts a task, steps
 * the host until it finishes, then reads the image, the log and the server's hit count. Those
 * counts show whether a picture came from a new request, one already under way or the cache.
 */
#include <gtest/gtest.h>

#include "core/assets/GameAssets.h"
#include "core/images/LoadImageHelper.h"
#include "core/logging/LogService.h"
#include "core/pools/ObjectPoolManager.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Transform.h"
#include "platform/net/Network.h"
#include "platform/ui/Graphic.h"
#include "tests/core/PooledAssets.h"
#include "tests/support/TestServer.h"

namespace zorrel::core {
namespace {

// The first bytes of a 64 x 32 PNG: signature and header chunk.
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 29);

// Members are built in the order declared and destroyed in reverse. The clock comes before the
// host that takes its address, and the loader comes last because it is constructed from the
// library, log service and pools above it.
class Images : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  engine::Host host{{.clock = &clock}};
  engine::LogCapture log;
  testing::TestServer server;
  testing::PooledAssets world;
  LogService logService;
  LoadImageHelper images{world.library, logService, world.pools};

  void SetUp() override {
    server.Trust(host);
    server.Serve("/pet.png", {.body = kPng, .contentType = "image/png"});
    world.ServeTemplate("LoadingIcon", "Image");
    auto& system = assets::Addressables::Current();
    system.AddEntry({"None_Texture", "", "Sprite", {}, serial::Json::object()});
    system.AddEntry({"Icons/Cat", "", "Sprite", {}, serial::Json::object()});
  }
  ui::Image& MakeImage(std::string_view name) {
    auto& image = engine::GameObject::Create(name).AddComponent<ui::Image>();
    // An alpha other than 1 lets the tests tell a restored original from a fade that simply ends
    // opaque.
    image.color = {1, 1, 1, 0.8f};
    return image;
  }
  // Tasks advance only while the host is stepped, so this steps until the task is done and then
  // takes its result. Running out of steps is recorded as a failure but does not stop the test.
  // The void branch still calls GetResult, though there is no value to return.
  template <class T>
  T Await(async::Task<T>& task) {
    EXPECT_TRUE(testing::StepUntil(host, [&] { return task.IsDone(); }));
    if constexpr (!std::is_void_v<T>)
      return task.GetResult();
    else
      task.GetResult();
  }
};

TEST_F(Images, ADownloadedPictureShowsAfterItsIconAndFadesIn) {
  ui::Image& image = MakeImage("Portrait");
  ui::Image* icon = nullptr;
  // The callback hands out the loading icon, kept here so its return to the pool can be checked
  // once the task is done.
  auto task = images.LoadSpriteFromUrl(image, server.Url("/pet.png?token=secret"),
                                       [&](ui::Image* shown) { icon = shown; });
  EXPECT_TRUE(image.preserveAspect);  // kept while the picture is on its way
  EXPECT_FLOAT_EQ(image.color.a, 0);
  Await(task);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->gameObject().activeSelf());  // back in its pool
  ASSERT_NE(image.sprite, nullptr);
  EXPECT_EQ(image.sprite->rect, glm::vec4(0, 0, 64, 32));
  EXPECT_EQ(image.sprite->pivot, glm::vec2(0, 0));
  EXPECT_FALSE(image.preserveAspect);
  // The task finishes before the fade does, so the alpha is still below its target here. Forty
  // steps of 1/60 second, about 0.67 seconds, are enough to bring it back to 0.8.
  EXPECT_LT(image.color.a, 0.8f);
  for (int i = 0; i < 40; ++i)
    host.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(image.color.a, 0.8f);

  // The address is now cached: no second request, and a second image gets the picture at once.
  ui::Image& again = MakeImage("Again");
  auto cached = images.LoadSpriteFromUrl(again, server.Url("/pet.png?token=secret"));
  EXPECT_TRUE(cached.IsDone());
  EXPECT_EQ(again.sprite, image.sprite);
  auto sprite = images.LoadSpriteFromUrl(server.Url("/pet.png?token=secret"));
  // The overload without an image answers from the same cache, so it yields the identical sprite.
  EXPECT_EQ(Await(sprite), image.sprite);
  EXPECT_EQ(server.Hits("/pet.png"), 1);
}

TEST_F(Images, OnlyTheFirstOfTwoImagesWaitingForOneAddressGetsThePicture) {
  ui::Image& first = MakeImage("First");
  ui::Image& second = MakeImage("Second");
  auto one = images.LoadSpriteFromUrl(first, server.Url("/pet.png"));
  auto two = images.LoadSpriteFromUrl(second, server.Url("/pet.png"));
  // The second call ends at once instead of waiting, and its image is left untouched: no sprite,
  // and the alpha still 0.8 rather than hidden for a fade.
  EXPECT_TRUE(two.IsDone());
  Await(one);
  EXPECT_NE(first.sprite, nullptr);
  EXPECT_EQ(second.sprite, nullptr);
  EXPECT_FLOAT_EQ(second.color.a, 0.8f);
  EXPECT_EQ(server.Hits("/pet.png"), 1);
}

TEST_F(Images, OverlappingTextureRequestsShareOneDownload) {
  auto one = images.LoadTextureFromUrl(server.Url("/pet.png"));
  auto two = images.LoadTextureFromUrl(server.Url("/pet.png"));
  // Both calls share one entry while the download runs; it is removed when the download ends, as
  // the last check shows.
  EXPECT_EQ(images.DownloadingOperation.size(), 1u);
  render::TexturePtr first = Await(one);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(Await(two), first);
  EXPECT_EQ(server.Hits("/pet.png"), 1);
  EXPECT_TRUE(images.DownloadingOperation.empty());
}

TEST_F(Images, AFailedAddressIsLoggedWithoutItsQueryAndTriedAgainLater) {
  int calls = 0;
  server.Handle("/flaky.png", [&](const testing::TestRequest&) {
    // The first request gets a 404 and later ones get the picture.
    return ++calls == 1 ? testing::TestReply{.status = 404}
                        : testing::TestReply{.body = kPng, .contentType = "image/png"};
  });
  const std::string url = server.Url("/flaky.png?token=secret");
  auto failed = images.LoadTextureFromUrl(url);
  EXPECT_EQ(Await(failed), nullptr);
  // The logged address stops before the question mark.
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "LoadTextureFromUrl " + server.Url("/flaky.png") + " - Null texture"));
  EXPECT_FALSE(log.Contains("secret"));
  EXPECT_TRUE(images.DownloadingOperation.empty());

  auto retried = images.LoadTextureFromUrl(url);
  render::TexturePtr texture = Await(retried);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 64);
  // Two hits show that the failure was not cached: the second call sent its own request.
  EXPECT_EQ(server.Hits("/flaky.png"), 2);
}

TEST_F(Images, AnAddressThatIsNotHttpsIsRefusedWithoutARequest) {
  // The http address uses the test server's real port and an existing path.
  for (std::string url : {"http://127.0.0.1:" + std::to_string(server.Port()) + "/pet.png",
                          std::string("file:///etc/passwd")}) {
    auto task = images.LoadTextureFromUrl(url);
    // Refusal is immediate, so the result can be read without stepping the host.
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(task.GetResult(), nullptr);
  }
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "only https addresses are allowed"));
  EXPECT_EQ(server.Hits("/pet.png"), 0);
  EXPECT_EQ(net::Network::Current().InFlight(), 0u);
}

TEST_F(Images, ALocalSpriteThatDoesNotExistFallsBackToTheNoneTexture) {
  auto cat = images.LoadLocalSprite("Icons/Cat");
  auto missing = images.LoadLocalSprite("Icons/Unicorn");
  for (int i = 0; i < 3; ++i)
    host.Step(1.0f / 60);
  // Both tasks must be finished before their results are read below, hence an assertion that ends
  // the test.
  ASSERT_TRUE(cat.IsDone() && missing.IsDone());
  EXPECT_EQ(cat.GetResult()->name, "Icons/Cat");
  EXPECT_EQ(missing.GetResult()->name, "None_Texture");
}

}  // namespace
}  // namespace zorrel::core
