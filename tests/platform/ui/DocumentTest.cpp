/*
 * Builds a small UI hierarchy from a JSON scene document and checks that the component fields, the
 * asset reference and the object reference all arrive in the live components. The asset resolver
 * is registered first, because the build is what asks for the sprite. The finished object is then
 * looked up by path, and its layout is checked in screen pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sprite.h"

namespace zorrel::ui {
namespace {

using testing::UiTest;

class DocumentTest : public UiTest {};

TEST_F(DocumentTest, UiElementsComeFromDocumentsWithTheirFields) {
  auto coin = render::MakeSprite("coin", 64, 32);
  auto& documents = engine::SceneDocuments::Current();
  // Key and requested type must both match. An empty std::any is the answer for anything else, so
  // a wrong key or a lookup for another type shows up as a failed sprite check below.
  documents.SetAssetResolver([&](std::string_view key, const std::type_info& wanted) -> std::any {
    if (key == "coin" && wanted == typeid(render::SpritePtr))
      return render::SpritePtr(coin);
    return {};
  });
  documents.Build(serial::Json::parse(R"({ "name": "Hud", "objects": [
    { "name": "HudCanvas", "components": [
        { "type": "RectTransform" },
        { "type": "Canvas", "fields": { "sortingOrder": 5 } },
        { "type": "GraphicRaycaster" } ],
      "children": [
        { "name": "Coin", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [0, 1],
                                                   "sizeDelta": [64, 32],
                                                   "anchoredPosition": [100, -50] } },
            { "type": "Image", "fields": { "sprite": { "asset": "coin" }, "fillAmount": 0.5,
                                           "color": [1, 0, 0, 1] } },
            { "type": "CanvasGroup", "fields": { "blocksRaycasts": false } },
            { "type": "Button", "fields": { "targetGraphic": { "ref": "HudCanvas/Coin",
                                                               "component": "Image" } } } ] } ] } ] })"),
                  "Hud", engine::SceneManager::GetActiveScene());
  engine::GameObject* object = engine::GameObject::Find("HudCanvas/Coin");
  // Stops the test here when the path finds nothing, since the lines below dereference the object.
  ASSERT_NE(object, nullptr);
  const auto* image = object->GetComponent<Image>();
  EXPECT_EQ(image->sprite, coin);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  EXPECT_EQ(image->color, render::colors::red);
  // The reference in the document names an object path plus a component, and has to end up at this
  // very Image, not at an equal one.
  EXPECT_EQ(object->GetComponent<Button>()->targetGraphic.Get(), image);
  EXPECT_FALSE(object->GetComponent<CanvasGroup>()->blocksRaycasts);
  const Rect onScreen = object->GetComponent<RectTransform>()->ScreenRect();
  // The anchor is the top left corner of the 1080 x 1920 screen and the position is that of the
  // centre, so the left edge is 100 - 32 = 68 and the lower edge 1920 - 50 - 16 = 1854.
  EXPECT_FLOAT_EQ(onScreen.x, 100 - 32);
  EXPECT_FLOAT_EQ(onScreen.y, 1920 - 50 - 16);
  EXPECT_EQ(image->canvas()->EffectiveSortingOrder(), 5);
}

}  // namespace
}  // namespace zorrel::ui
