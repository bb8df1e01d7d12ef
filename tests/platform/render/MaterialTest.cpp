/*
 * Checks the data side of rendering without drawing anything: layered material properties, colours
 * read from and written as HTML text, and sprite atlases fetched on demand. Material and
 * MaterialPropertyBlock both feed a PropertyBag, where later values cover earlier ones. The atlas
 * case needs a live Host, the others do not.
 */
#include <gtest/gtest.h>

#include "platform/engine/Host.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace zorrel::render {
namespace {

TEST(Material, InstanceKeepsTheValuesButChangesAloneAfterwards) {
  Material shared(nullptr, "Skin");
  shared.SetColor("_Color", colors::red);
  shared.SetTextureOffset("_MainTex", {0.25f, 0});
  auto instance = Material::Instance(shared);
  EXPECT_EQ(instance->name(), "Skin (Instance)");
  EXPECT_EQ(instance->color(), colors::red);
  // Setting by id reaches the same property that was set by name above.
  instance->SetColor(Shader::PropertyToID("_Color"), colors::blue);
  EXPECT_EQ(shared.color(), colors::red);
  EXPECT_EQ(instance->GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0));
  // An instance of an instance does not get the suffix twice.
  EXPECT_EQ(Material::Instance(*instance)->name(), "Skin (Instance)");
}

TEST(Material, PropertyBlockOverridesOnlyWhatItSets) {
  Material material;
  material.SetFloat("_Outline", 1);
  material.SetColor("_Color", colors::white);
  MaterialPropertyBlock block;
  block.SetColor("_Color", colors::black);
  PropertyBag seen = material;
  // Values in the block win, and whatever it lacks shows through from the material, here the
  // outline.
  seen.Overlay(block);
  EXPECT_EQ(seen.GetColor("_Color"), colors::black);
  EXPECT_EQ(seen.GetFloat("_Outline"), 1);
  EXPECT_FALSE(block.HasFloat(Shader::PropertyToID("_Outline")));
}

TEST(Color, ParsesHtmlForms) {
  const struct {
    const char* text;
    std::optional<Color> color;
  } cases[] = {
      {"#FF8000", Color(1, 128 / 255.0f, 0, 1)},
      {"ff800080", Color(1, 128 / 255.0f, 0, 128 / 255.0f)},
      {"#0F0", Color(0, 1, 0, 1)},
      {"Navy", Color(0, 0, 128 / 255.0f, 1)},
      {"#12345", std::nullopt},
      {"#GG0000", std::nullopt},
      {"", std::nullopt},
  };
  // The leading # is optional and a missing alpha means 1. Short forms double each digit, so 0F0
  // reads as 00FF00, while five digits or a non-hex letter give no colour.
  for (const auto& c : cases)
    EXPECT_EQ(ParseHtmlColor(c.text), c.color) << c.text;
  // 0.5 * 255 is 127.5, which rounds up to 128, hex 80.
  EXPECT_EQ(ToHtmlStringRGBA(Color(1, 0.5f, 0, 1)), "FF8000FF");
}

TEST(SpriteAtlas, RequestsAMissingAtlasOnceAndKeepsTheAnswer) {
  engine::Host host;
  auto& atlases = SpriteAtlasManager::Current();
  int asked = 0;
  auto sub = atlases.OnAtlasRequested([&](const std::string& tag, const auto& answer) {
    ++asked;
    auto atlas = std::make_shared<SpriteAtlas>(tag);
    atlas->Add(MakeSprite("coin", 64, 64));
    // Answering inside the handler lets Request return the atlas from the same call.
    answer(atlas);
  });
  auto atlas = atlases.Request("Icons");
  ASSERT_NE(atlas, nullptr);
  // Lookup accepts the name with a clone suffix although the sprite was added as "coin".
  EXPECT_NE(atlas->GetSprite("coin(Clone)"), nullptr);
  EXPECT_EQ(atlases.Request("Icons"), atlas);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace zorrel::render
