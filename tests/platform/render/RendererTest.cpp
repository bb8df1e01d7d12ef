/*
 * Runs renderers, particle effects and virtual cameras as components on game objects inside a live
 * Host. The cases cover when a renderer swaps shared materials for its own copies, how mesh
 * changes affect blend shapes, and how an effect answers for its children. The last case builds
 * objects from a JSON document and clones one, joining asset lookup, object references and copying
 * in a single path.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Host.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"

namespace zorrel::render {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  // Declared after the clock because it holds the clock's address; members are destroyed in
  // reverse, so the host goes first.
  engine::Host host{{.clock = &clock}};
};

TEST_F(RendererTest, OwnMaterialsAreInstancedOnceAndLeaveTheSharedOnesAlone) {
  auto skin = std::make_shared<Material>(nullptr, "Skin");
  auto eyes = std::make_shared<Material>(nullptr, "Eyes");
  auto& a = engine::GameObject::Create("Cat").AddComponent<MeshRenderer>();
  auto& b = engine::GameObject::Create("Dog").AddComponent<MeshRenderer>();
  a.SetSharedMaterials({skin, eyes});
  b.SetSharedMaterials({skin, eyes});
  // Asking for the own material is what makes the copy, so the colour lands on the instance of a
  // and not on skin.
  a.material()->SetColorMain(colors::red);
  EXPECT_EQ(a.material(), a.materials()[0]);  // the same instance from now on
  // The copies take the place of the shared list, so slot 1 differs from eyes although nothing was
  // changed in it.
  EXPECT_NE(a.sharedMaterials()[1], eyes);
  EXPECT_EQ(b.sharedMaterial(), skin);
  // No colour was ever set on skin, and an unset colour reads as all zeros.
  EXPECT_EQ(skin->color(), Color(0, 0, 0, 0));
  MaterialPropertyBlock block;
  block.SetColor("_Color", colors::green);
  b.SetPropertyBlock(block);
  // The block covers the material at drawing time, which gives b its own colour without an
  // instance.
  EXPECT_EQ(b.DrawnProperties(0).GetColor("_Color"), colors::green);
  EXPECT_EQ(skin->color(), Color(0, 0, 0, 0));
}

TEST_F(RendererTest, SwappingTheMeshResetsItsBlendShapes) {
  auto& meshes = MeshLibrary::Current();
  auto fat = meshes.Add({.name = "Cat_Fat", .blendShapeNames = {"Belly", "Cheeks"}});
  auto thin = meshes.Add({.name = "Cat_Thin", .blendShapeNames = {"Belly"}});
  auto& skinned = engine::GameObject::Create("Cat").AddComponent<SkinnedMeshRenderer>();
  skinned.SetSharedMesh(meshes.Find("Cat_Fat"));
  skinned.SetBlendShapeWeight(fat->GetBlendShapeIndex("Cheeks"), 80);
  EXPECT_FLOAT_EQ(skinned.GetBlendShapeWeight(1), 80);
  skinned.SetSharedMesh(thin);
  skinned.SetBlendShapeWeight(1, 50);  // the thin mesh has no second shape
  // The weight for a missing shape is dropped and reads as 0. This also shows that the 80 set on
  // the fat mesh did not survive the swap.
  EXPECT_FLOAT_EQ(skinned.GetBlendShapeWeight(1), 0);
  EXPECT_EQ(thin->GetBlendShapeIndex("Cheeks"), -1);
}

TEST_F(RendererTest, EffectIsAliveWhileAChildStillShowsParticles) {
  auto& root = engine::GameObject::Create("Confetti");
  auto& burst = root.AddComponent<ParticleSystem>();
  burst.main() = {.duration = 0.5f,
                  .loop = false,
                  .startLifetime = 0.5f,
                  .playOnAwake = false,
                  .rateOverTime = 0,
                  .bursts = {{0, 10}}};
  auto& sparks =
      engine::GameObject::Create("Sparks", root.transform()).AddComponent<ParticleSystem>();
  // With playOnAwake off, these sparks can start only through the Play call on their parent.
  sparks.main() = {.duration = 0.5f,
                   .loop = false,
                   .startLifetime = 3,
                   .playOnAwake = false,
                   .rateOverTime = 4,
                   .bursts = {}};
  burst.Play();
  host.Run(10, 0.1f);
  // After 1 s the burst's own particles, which live 0.5 s, are gone. False asks about this system
  // alone, while the default below counts children, whose sparks live 3 s.
  EXPECT_FALSE(burst.IsAlive(false));
  EXPECT_TRUE(burst.IsAlive());
  // Clearing matters here: merely stopping would leave the sparks flying for the rest of their 3
  // s.
  burst.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(burst.IsAlive());
}

TEST_F(RendererTest, EffectsAndShotsComeFromDocumentsAndCopiesKeepTheirSettings) {
  auto skin = std::make_shared<Material>(nullptr, "Skin");
  auto& documents = engine::SceneDocuments::Current();
  // The resolver receives the wanted type along with the key, and an empty any says that it has no
  // such asset. It captures skin by reference, so skin must outlive each build that uses it.
  documents.SetAssetResolver([&](std::string_view key, const std::type_info& wanted) -> std::any {
    if (key == "Skin" && wanted == typeid(MaterialPtr))
      return skin;
    return {};
  });
  documents.Build(serial::Json::parse(R"({ "name": "Level", "objects": [
    { "name": "Player" },
    { "name": "Smoke", "components": [
        { "type": "ParticleSystem", "fields": { "main": { "duration": 2, "loop": false,
                                                          "bursts": [{ "time": 0, "count": 3 }] } } },
        { "type": "MeshRenderer", "fields": { "sharedMaterials": [{ "asset": "Skin" }] } } ] },
    { "name": "ZoneCamera", "components": [
        { "type": "VirtualCamera", "fields": { "priority": 100, "followOffset": [0, 8, -6],
                                               "follow": { "ref": "Player" } } } ] } ] })"),
                  "Level", engine::SceneManager::GetActiveScene());
  auto* smoke = engine::GameObject::Find("Smoke");
  ASSERT_NE(smoke, nullptr);
  // Smoke was looked up before this call, so the pointer is surely the original and not the copy
  // of it.
  auto& copy = engine::Instantiate(*smoke);
  for (engine::GameObject* object : {smoke, &copy}) {
    const auto* effect = object->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(effect->duration(), 2);
    EXPECT_FALSE(effect->main().loop);
    ASSERT_EQ(effect->main().bursts.size(), 1u);
    // Cloning hands on the same shared material, not an instance of it.
    EXPECT_EQ(object->GetComponent<MeshRenderer>()->sharedMaterial(), skin);
  }
  const auto* shot = engine::GameObject::Find("ZoneCamera")->GetComponent<VirtualCamera>();
  EXPECT_EQ(shot->priority, 100);
  // The document refers to an object by name, and the field ends up with that object's transform.
  EXPECT_EQ(shot->follow.Get(), &engine::GameObject::Find("Player")->transform());
}

}  // namespace
}  // namespace zorrel::render
