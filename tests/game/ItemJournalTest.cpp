// The item journal as a player's device keeps it: the first boot writes one entry per item of
// the "Item" table, a later table that gives Carrot another look adds it closed beside the saved
// ones, and a journal that cannot be read is kept aside untouched while the rest saves as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/reflection/ContainerUtils.h"
#include "platform/engine/Debug.h"
#include "platform/render/Renderer.h"
#include "platform/serial/Json.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/items/ItemController.h"
#include "stations/indicators/ItemIndicatorBehaviour.h"
#include "tests/game/GameFixture.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TempFolder.h"

namespace zorrel::game_test {
namespace {

// A copy of the repository's data, so that a test can change a table between two runs.
struct CopiedData {
  CopiedData() {
    std::filesystem::copy(testing::AssetsDir(), data, std::filesystem::copy_options::recursive);
  }
  testing::TempFolder folder{"item-journal-data"};
  std::filesystem::path data = folder / "assets";
};

class GameItemJournal : protected CopiedData, public GameFixture {
 protected:
  GameItemJournal() : GameFixture(data) {}

  std::filesystem::path Prefs() const { return TempDir() / "prefs.json"; }
  serial::Json SavedJournal() const {
    const std::string text = storage::PreferenceStore(Prefs()).GetString("LD-ItemJournal");
    EXPECT_FALSE(text.empty()) << "no journal saved";
    return serial::ParseJson(text.empty() ? "{}" : text);
  }
  static bool Opened(const serial::Json& holder) {
    return holder.at("HasValue").get<bool>() && holder.at("Value").get<bool>();
  }
  // The looks of `item` in a saved journal, by index: open or closed.
  static std::vector<bool> Looks(const serial::Json& journal, const std::string& item) {
    std::vector<bool> looks;
    const serial::Json& saved = journal.at("ItemDatas").at(item).at("ItemReplacementDatas");
    for (const auto& [index, look] : saved.items()) {
      EXPECT_EQ(std::to_string(look.at("Id").get<int>()), index);
      looks.push_back(Opened(look.at("IsOpened")));
    }
    return looks;
  }
  void AddALookToCarrot() {
    const std::filesystem::path table = data / "Resources/BlueprintData/Item.csv";
    std::ifstream in(table);
    std::stringstream text;
    text << in.rdbuf();
    std::string csv = text.str();
    const std::string second = ",,1,Icons/Carrot,Items/Carrot,0.4,1,Gem,10,3,Coin,8\n";
    const auto at = csv.find(second);
    ASSERT_NE(at, std::string::npos) << csv;
    csv.insert(at + second.size(), ",,2,Icons/Carrot,Items/Carrot,0.4,1,Gem,25,5,Coin,12\n");
    in.close();
    std::ofstream(table, std::ios::trunc) << csv;
  }
};

TEST_F(GameItemJournal, TheFirstBootSavesEveryItemAndALaterLookJoinsClosed) {
  Boot();
  Restart();  // quitting saves every record
  const serial::Json first = SavedJournal();
  ASSERT_EQ(first.at("ItemDatas").size(), 3u) << first.dump();
  for (const char* item : {"Bandage", "Carrot", "HayBale"}) {
    const serial::Json& saved = first.at("ItemDatas").at(item);
    EXPECT_EQ(saved.at("Id"), item);
    EXPECT_TRUE(Opened(saved.at("IsOpened"))) << item;
    EXPECT_EQ(saved.at("SelectedIndex"), 0) << item;
  }
  EXPECT_EQ(Looks(first, "Bandage"), std::vector<bool>{true});
  EXPECT_EQ(Looks(first, "Carrot"), (std::vector<bool>{true, false}));
  EXPECT_EQ(Looks(first, "HayBale"), std::vector<bool>{true});

  // The player bought Carrot's second look; the next table adds a third.
  {
    serial::Json bought = first;
    bought["ItemDatas"]["Carrot"]["ItemReplacementDatas"]["1"]["IsOpened"]["Value"] = true;
    storage::PreferenceStore prefs(Prefs());
    prefs.SetString("LD-ItemJournal", bought.dump());
    prefs.Flush();
  }
  AddALookToCarrot();
  Restart();
  Boot();
  Restart();
  const serial::Json second = SavedJournal();
  EXPECT_EQ(Looks(second, "Carrot"), (std::vector<bool>{true, true, false})) << second.dump();
  EXPECT_EQ(Looks(second, "Bandage"), std::vector<bool>{true});
  EXPECT_EQ(second.at("ItemDatas").at("Carrot").at("SelectedIndex"), 0);
}

// A journal that cannot be read is logged and kept byte for byte under a key of its own
// through an autosave (the game going to the background) and a quit; the journal starts
// afresh and the other records save as usual.
// Every item of the sample has its world object, its icon and an indicator in the game's own
// catalogue and templates.
TEST_F(GameItemJournal, EveryItemSpawnsFromTheSampleCatalogue) {
  Boot();
  auto& items = core::ContainerUtils::GetCurrentContainer().Resolve<scene::ItemController>();
  for (const char* item : {"Bandage", "Carrot", "HayBale"}) {
    SCOPED_TRACE(item);
    auto model = items.SpawnItemObject(item);
    auto icon = items.GetItemIcon(item);
    engine::GameObject& shelf = Make("Shelf");
    auto indicator = items.SpawnIndicator(shelf.transform(), item);
    for (int i = 0; i < 10 && !(model.IsDone() && icon.IsDone() && indicator.IsDone()); ++i)
      Step();
    ASSERT_TRUE(model.IsDone() && icon.IsDone() && indicator.IsDone());
    engine::GameObject* object = model.GetResult();
    const render::SpritePtr sprite = icon.GetResult();
    stations::ItemIndicatorBehaviour* shown = indicator.GetResult();
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<render::MeshRenderer>(), nullptr);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->iconImage.Get(), nullptr);
    EXPECT_EQ(shown->iconImage->sprite, sprite);
  }
}

TEST_F(GameItemJournal, AnUnreadableJournalIsKeptAsItWasAndTheRestSaves) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string good =
      R"({"ItemDatas":{"Carrot":{"Id":"Carrot","IsOpened":{"Value":true,"HasValue":true},)"
      R"("SelectedIndex":0,"ItemReplacementDatas":{"0":{"Id":0,)"
      R"("IsOpened":{"Value":true,"HasValue":true}}}}}})";
  const std::vector<Case> cases{
      {"truncated", good.substr(0, good.size() / 2)},
      {"a look's flag holding text",
       R"({"ItemDatas":{"Carrot":{"Id":"Carrot","IsOpened":{"Value":true,"HasValue":true},)"
       R"("SelectedIndex":0,"ItemReplacementDatas":{"0":{"Id":0,"IsOpened":"abc"}}}}})"},
      {"the items an array", R"({"ItemDatas":[{"Id":"Carrot"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      storage::PreferenceStore prefs(Prefs());
      prefs.DeleteAll();
      prefs.SetString("LD-ItemJournal", c.text);
      prefs.SetString("LD-WalletData", R"({"Balances":{"Coin":{"Id":"Coin","Value":40},)"
                                       R"("Gem":{"Id":"Gem","Value":6}}})");
      prefs.Flush();
    }
    engine::LogCapture log;
    Boot();
    host().SetApplicationPause(true);
    Step();
    host().SetApplicationPause(false);
    Step();
    Restart();

    bool logged = false;
    for (const auto& entry : log.Entries())
      logged |= entry.message.find("Failed to load data LD-ItemJournal") != std::string::npos;
    EXPECT_TRUE(logged);
    storage::PreferenceStore prefs(Prefs());
    std::vector<std::string> aside;
    for (const std::string& key : prefs.Keys()) {
      if (key.starts_with("LD-ItemJournal.unreadable-"))
        aside.push_back(prefs.GetString(key));
    }
    EXPECT_EQ(aside, std::vector<std::string>{c.text});
    EXPECT_EQ(SavedJournal().at("ItemDatas").size(), 3u);
    EXPECT_NE(prefs.GetString("LD-WalletData").find(R"("Coin":{"Id":"Coin","Value":40})"),
              std::string::npos)
        << prefs.GetString("LD-WalletData");
  }
}

}  // namespace
}  // namespace zorrel::game_test
