// Loading a level from its document in the booted game: N zones of 20 supplier points each
// (N = 4, 16, 64), every fourth zone still for sale with its pad standing where the zone before
// it names, every zone with its money stack. Timed from LoadLevel, through the level view's
// start (the player, the zones bound and initialised) to the first navigation mesh; in the same
// run, the same document with the game's components left out, loaded as a scene and given its
// mesh, is the floor. Reports the cost per point, the game's share beside the bare build's, and
// the cost and heap allocations of a steady frame of the largest level (idle pads, stacks with
// money on them, the player standing still).
#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "bench/booted_game.h"
#include "bench/engine_allocations.h"
#include "boot/startup/GameLoading.h"
#include "data/blueprint/BlueprintSignals.h"
#include "platform/assets/Addressables.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Sprite.h"
#include "platform/serial/Json.h"
#include "scene/blueprint/CameraRecord.h"
#include "scene/blueprint/LevelRecord.h"
#include "scene/level/LevelController.h"
#include "scene/level/LevelView.h"
#include "scene/points/PurchaseAreaBehaviour.h"
#include "scene/views/AssetViewHolder.h"
#include "scene/zones/MoneyStackBehaviour.h"
#include "scene/zones/Zone.h"

namespace {

using namespace zorrel;
using serial::Json;
using Clock = std::chrono::steady_clock;

// Generates levels the sample lacks, as rows joined to the blueprint tables and as scene documents
// in memory, and times the booted game loading them. The rows must be in place during start-up,
// because LevelLoad afterwards unlocks its level by id; the documents are served under the names
// that the rows carry in SceneName. Rows and documents are built separately from the same zone and
// point indices, so a change to one usually needs its match in the other. Waits step frames up to
// a limit, and a negative time tells the benchmarks to skip the run.
constexpr int kPointsPerZone = 20;
// The edge of a zone's floor and trigger and also the spacing of the zone grid, so neighbouring
// floors meet edge to edge.
constexpr int kZoneSize = 20;
constexpr int kBillPlaces = 10;
// The order matters twice: LevelIdOf numbers the levels by their place here, and CameraRows takes
// the last entry as the largest level. A zone count used as a benchmark argument must be listed
// here.
constexpr int kZoneCounts[] = {4, 16, 64};
const char* const kItems[] = {"Bandage", "Carrot", "HayBale"};

// The generated levels follow the sample's two in the "Levels" table.
int LevelIdOf(int zones) {
  // Counts up along kZoneCounts: 4 zones give id 2, 16 give 3 and 64 give 4. A count that is not
  // listed gives -1.
  int id = 2;
  for (int count : kZoneCounts) {
    if (count == zones)
      return id;
    ++id;
  }
  return -1;
}
std::string SceneNameOf(int zones) {
  return fmt::format("Bench Level {0}", zones);
}
// The bare document needs a name of its own, because both lie in one map and scenes are loaded and
// unloaded by name.
std::string BareSceneNameOf(int zones) {
  return fmt::format("Bench Level {0} Bare", zones);
}
// Every fourth zone is still for sale.
bool IsOpenZone(int zone) {
  // Zones 3, 7, 11 and so on are for sale. Zone 0 is open, and so is the zone before each one for
  // sale, which ZoneObject relies on to place the pad.
  return zone % 4 != 3;
}

// ---- the blueprint rows ----

std::string ReadSampleTable(std::string_view name) {
  const std::filesystem::path file = std::filesystem::path(ZORREL_SOURCE_DIR) / "assets" /
                                     "Resources" / "BlueprintData" / (std::string(name) + ".csv");
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A row of a table whose cells are set by column name.
class CsvRow {
 public:
  // Takes the column order from the table's first line, split at plain commas.
  explicit CsvRow(const std::string& table) {
    const std::string header = table.substr(0, table.find('\n'));
    std::size_t start = 0;
    // The bound includes header.size(), so an empty name after a trailing comma still counts as a
    // column. For the header "A,B" start goes 0, 2, 4, and 4 is past the size of 3, which ends the
    // loop.
    while (start <= header.size()) {
      const std::size_t end = std::min(header.find(',', start), header.size());
      // The index is the number of names so far, which is the column's position as long as the
      // header's names are all different.
      columns_.emplace(header.substr(start, end - start), columns_.size());
      start = end + 1;
    }
    cells_.resize(columns_.size());
  }
  CsvRow& Set(const std::string& column, const std::string& value) {
    // Both lookups use at, so a column the header lacks throws std::out_of_range instead of
    // quietly losing its value.
    cells_.at(columns_.at(column)) = value;
    return *this;
  }
  // Cells that were not set stay empty but keep their commas, so the row has the header's width.
  // Values are written without quoting and must hold no comma or newline.
  std::string Text() const {
    std::string text;
    for (std::size_t i = 0; i < cells_.size(); ++i)
      text += (i > 0 ? "," : "") + cells_[i];
    return text + "\n";
  }

 private:
  std::map<std::string, std::size_t> columns_;
  std::vector<std::string> cells_;
};

// New rows are appended straight to the text, so without a closing newline the first of them would
// run into the sample's last row.
std::string WithNewline(std::string text) {
  if (!text.empty() && text.back() != '\n')
    text += '\n';
  return text;
}

// The sample's levels, then one level per zone count: its zones, each with its suppliers.
std::string LevelRows() {
  std::string table = WithNewline(ReadSampleTable("Levels"));
  for (int zones : kZoneCounts) {
    for (int zone = 0; zone < zones; ++zone) {
      for (int point = 0; point < kPointsPerZone; ++point) {
        // CsvRow reads just the header line of the growing table, so the rows added so far make no
        // difference.
        CsvRow row(table);
        // The level's cells are filled on its first row and a zone's on the zone's first row; the
        // rows after them leave these blank. A level of 4 zones is 80 rows, one with a level id
        // and four with a zone id.
        if (zone == 0 && point == 0) {
          row.Set("Level", std::to_string(LevelIdOf(zones)))
              .Set("SceneName", SceneNameOf(zones))
              .Set("DefaultSoftCurrencyId", "Coin")
              .Set("LevelCostType", "Coin")
              .Set("LevelCostAmount", "0");
        }
        if (point == 0) {
          // The table itself opens zone 0 alone. The other zones depend on the states that
          // LevelLoad's constructor writes once the level is unlocked.
          row.Set("ZoneId", std::to_string(zone))
              .Set("ZoneIcon", "Icons/Zone0")
              .Set("ZoneIsPermanentOpened", zone == 0 ? "true" : "false")
              .Set("ZoneCostType", "Coin")
              .Set("ZoneCostAmount", "100");
        }
        // The index must match the DispenserIndexInZone that Point writes into the document. The 3
        // is the length of kItems and has to follow it.
        row.Set("DispenserIndexInZone", std::to_string(point))
            .Set("DispenserId", kItems[point % 3])
            .Set("DispenserType", "Supplier")
            .Set("DispenserIsPermanentOpened", "true")
            .Set("DispenserCostType", "Coin")
            .Set("DispenserCostAmount", "0");
        table += row.Text();
      }
    }
  }
  return table;
}

// The sample's shots, then one per zone index the sample lacks.
std::string CameraRows() {
  std::string table = WithNewline(ReadSampleTable("Camera"));
  // Asks the blueprint which zone indices the sample covers, so the sample's table must have been
  // read by now.
  auto& cameras = di::ProjectContext::Current().container().Resolve<scene::CameraBlueprint>();
  // Shots are looked up by zone index and not by level, so one row for each index up to the
  // largest level serves the smaller levels too.
  for (int zone = 0; zone < kZoneCounts[std::size(kZoneCounts) - 1]; ++zone) {
    if (cameras.TryGetValue(std::to_string(zone)) != nullptr)
      continue;
    // The second and fourth cells follow a grid eight zones wide, as in the 64-zone level: zone 10
    // gets 20 * 2 = 40 and 20 * 1 - 12 = 8.
    table += fmt::format("{0},{1},16,{2},50,0,0,38,0,14,-10\n", zone, kZoneSize * (zone % 8),
                         kZoneSize * (zone / 8) - 12);
  }
  return table;
}

// Document fields that name a catalogue asset: templates as the asset library's own resolver
// gives them, and sprites, which that resolver does not give yet (the sample's pads show the
// coin's sprite, so the game scene would not load without them).
std::any ResolveAsset(std::string_view key, const std::type_info& wanted) {
  // An empty std::any is the answer for an unknown key and for a wanted type that does not fit the
  // entry's catalogue type.
  const assets::CatalogEntry* entry = assets::Addressables::Current().Find(key);
  if (entry == nullptr)
    return {};
  if (wanted == typeid(render::SpritePtr) && entry->type == "Sprite") {
    // A missing size setting gives 64 by 64, and a list that is too short gets 64 for the number
    // it lacks.
    const auto size = entry->settings.value("size", std::vector<float>{64, 64});
    return render::MakeSprite(entry->key, size.size() > 0 ? size[0] : 64,
                              size.size() > 1 ? size[1] : 64);
  }
  // A field may want a bare pointer or a Ref. std::any keeps the exact type put into it, so the
  // two need separate returns below.
  const bool object = wanted == typeid(engine::GameObject*);
  if ((!object && wanted != typeid(engine::Ref<engine::GameObject>)) || entry->type != "GameObject")
    return {};
  engine::GameObject* prototype =
      &engine::SceneDocuments::Current().Prototype(entry->settings.value("template", entry->key));
  if (object)
    return prototype;
  return engine::Ref<engine::GameObject>(prototype);
}

// Before the first scene loads: the run's asset resolver; and once the tables are read, before
// anything holds their rows, the generated rows join them.
Subscription AddBenchLevels() {
  engine::SceneDocuments::Current().SetAssetResolver(ResolveAsset);
  auto& bus = di::ProjectContext::Current().container().Resolve<di::SignalBus>();
  // The returned subscription goes to BootedGame, which holds it through start-up, when the signal
  // is expected.
  return bus.Subscribe<data::LoadBlueprintDataSucceedSignal>([] {
    di::Container& container = di::ProjectContext::Current().container();
    container.Resolve<scene::LevelBlueprint>().DeserializeFromCsv(LevelRows());
    // CameraRows runs before the call it is an argument of, so it looks into the blueprint while
    // that still holds the sample's rows alone.
    container.Resolve<scene::CameraBlueprint>().DeserializeFromCsv(CameraRows());
  });
}

// ---- the level document ----

Json Vec(float x, float y, float z) {
  return Json::array({x, y, z});
}
// The path leads from a root object of the scene down through child names, as in "Zone 0/Point
// 3/Bar". Renaming an object means changing the paths that name it.
Json Ref(const std::string& path, const std::string& component) {
  return {{"ref", path}, {"component", component}};
}
Json Component(const std::string& type, Json fields = Json::object()) {
  Json component = {{"type", type}};
  if (!fields.empty())
    component["fields"] = std::move(fields);
  return component;
}
// Triggers go into the bare document as well, so the cost of building them belongs to the floor
// and not to the game's share.
Json Trigger(Json size, Json center) {
  return Component("BoxCollider",
                   {{"isTrigger", true}, {"size", std::move(size)}, {"center", std::move(center)}});
}
// Empty lists are left out, so the bare level's LevelView object is just a name and a position.
Json Object(const std::string& name, Json position, Json components = Json::array(),
            Json children = Json::array()) {
  Json object = {{"name", name}, {"position", std::move(position)}};
  if (!components.empty())
    object["components"] = std::move(components);
  if (!children.empty())
    object["children"] = std::move(children);
  return object;
}
// The document's components: all of them, or only the platform's.
struct Components {
  bool game = true;
  Json& Add(Json& list, Json component) const {
    list.push_back(std::move(component));
    return list.back();
  }
  // Drops the component when game is false. The objects themselves are made either way, so both
  // documents have the same tree and differ in components alone.
  void AddGame(Json& list, Json component) const {
    if (game)
      list.push_back(std::move(component));
  }
};

// A supplier as the sample level builds one: its shelf, pick-up zone, count-down bar, lid and
// icon.
Json Point(const Components& with, const std::string& zonePath, int index) {
  const std::string name = fmt::format("Point {0}", index);
  const std::string path = zonePath + "/" + name;
  // Five points to a row and four rows, 4 units apart: index 7 stands at x = -8 + 4 * 2 = 0 and z
  // = -6 + 4 * 1 = -2. Twenty points reach from -8 to 8 and from -6 to 6, which leaves the strip
  // at z = 8.8 to the money stack and the pad.
  const float x = -8.0f + 4.0f * static_cast<float>(index % 5);
  const float z = -6.0f + 4.0f * static_cast<float>(index / 5);
  Json components = Json::array();
  with.Add(components, Component("NavMeshObstacle", {{"size", Json::array({1.5, 1.5})}}));
  // These references name children that are put together further down. A path is plain text here,
  // so the order does not matter, but the names must agree with the objects below.
  with.AddGame(
      components,
      Component(
          "SupplierDispenser",
          {{"DispenserIndexInZone", index},
           {"pickupIndicatorBehaviour", Ref(path + "/Bar", "WaitingIndicatorBehaviour")},
           {"interactableZoneBehaviour", Ref(path + "/Pick Zone", "InteractableZoneBehaviour")},
           {"rotateTransform", Ref(path + "/Lid", "Transform")},
           {"iconSpriteRenderer", Ref(path + "/Icon", "SpriteRenderer")}}));
  Json pick = Json::array({Trigger(Vec(1.5f, 2, 1.5f), Vec(0, 1, 0))});
  with.AddGame(pick, Component("InteractableZoneBehaviour"));
  const Json barSize = {{"sizeDelta", Json::array({1.6, 0.3})}};
  Json bar = Json::array({Component("RectTransform", barSize),
                          Component("Canvas", {{"renderMode", 2}}), Component("CanvasGroup")});
  with.AddGame(bar, Component("WaitingIndicatorBehaviour",
                              {{"canvasGroup", Ref(path + "/Bar", "CanvasGroup")},
                               {"fillbarImage", Ref(path + "/Bar/Fill", "Image")},
                               {"isTextEnabled", true},
                               {"text", Ref(path + "/Bar/Text", "Text")}}));
  Json barChildren = Json::array(
      {Object("Fill", Vec(0, 0, 0),
              Json::array({Component("RectTransform", barSize),
                           Component("Image", {{"color", Json::array({0.3, 0.8, 0.3, 1})}})})),
       Object("Text", Vec(0, 0, 0),
              Json::array({Component("RectTransform", barSize), Component("Text")}))});
  Json children =
      Json::array({Object("Pick Zone", Vec(0, 0, -1.75f), std::move(pick)),
                   Object("Bar", Vec(0, 2.5f, 0), std::move(bar), std::move(barChildren)),
                   Object("Lid", Vec(0, 1.5f, 0)),
                   Object("Icon", Vec(0, 1.9f, 0), Json::array({Component("SpriteRenderer")}))});
  return Object(name, Vec(x, 0, z), std::move(components), std::move(children));
}

Json MoneyStack(const Components& with, const std::string& zonePath) {
  const std::string path = zonePath + "/Money Stack";
  Json places = Json::array();
  Json refs = Json::array();
  for (int i = 0; i < kBillPlaces; ++i) {
    const std::string name = fmt::format("Place {0}", i);
    // Two places side by side on each layer: place 5 has x = 0.3 and y = 0.1 * 2 = 0.2. The
    // integer division keeps both places of a pair at one height.
    places.push_back(Object(name, Vec(i % 2 == 0 ? -0.3f : 0.3f, 0.1f * (i / 2), 0)));
    refs.push_back(Ref(path + "/" + name, "Transform"));
  }
  Json components = Json::array({Trigger(Vec(2, 1, 2), Vec(0, 0.5f, 0))});
  // The bill is named by its catalogue key, which ResolveAsset can turn into a template, while its
  // places are paths inside this document.
  with.AddGame(components,
               Component("MoneyStackBehaviour", {{"moneyTemplate", {{"asset", "MoneyBill"}}},
                                                 {"stackElementsHolders", refs}}));
  return Object("Money Stack", Vec(-8.5f, 0, 8.8f), std::move(components), std::move(places));
}

Json ZoneObject(const Components& with, int zone, int zones, int columns) {
  const std::string path = fmt::format("Zone {0}", zone);
  Json children =
      Json::array({Object("Floor", Vec(0, 0, 0),
                          Json::array({Component("NavWalkableArea",
                                                 {{"size", Json::array({kZoneSize, kZoneSize})}}),
                                       Component("MeshRenderer")})),
                   Object("Zone Cam", Vec(0, 0, 0),
                          Json::array({Component("VirtualCamera", {{"priority", 0}})})),
                   MoneyStack(with, path)});
  Json dispensers = Json::array();
  for (int point = 0; point < kPointsPerZone; ++point) {
    children.push_back(Point(with, path, point));
    dispensers.push_back(Ref(fmt::format("{0}/Point {1}", path, point), "SupplierDispenser"));
  }
  // Built for the bare document as well, where AddGame then discards it with the Zone component.
  Json fields = {{"moneyStackBehaviour", Ref(path + "/Money Stack", "MoneyStackBehaviour")},
                 {"zoneCam", Ref(path + "/Zone Cam", "VirtualCamera")},
                 {"dispensers", std::move(dispensers)}};
  // An open zone names where the pad of the zone after it stands while that one is for sale.
  if (zone + 1 < zones && !IsOpenZone(zone + 1)) {
    // With 16 zones, zones 2, 6, 10 and 14 get here, since the ones after them are for sale.
    children.push_back(Object("Next Pad", Vec(8.5f, 0, 8.8f)));
    fields["zonePurchaseTransforms"] = Json::array({Ref(path + "/Next Pad", "Transform")});
    fields["linkedZones"] = Json::array({Ref(fmt::format("Zone {0}", zone + 1), "Zone")});
  }
  Json components = Json::array({Trigger(Vec(kZoneSize, 4, kZoneSize), Vec(0, 2, 0))});
  with.AddGame(components, Component("Zone", std::move(fields)));
  // The grid fills row by row from the origin: with 4 columns, zone 6 stands at x = 40 and z = 20.
  const float x = static_cast<float>(kZoneSize * (zone % columns));
  const float z = static_cast<float>(kZoneSize * (zone / columns));
  return Object(path, Vec(x, 0, z), std::move(components), std::move(children));
}

Json LevelDocument(int zones, bool game) {
  const Components with{game};
  // The side of the smallest square grid that holds the zones: 2 for 4 zones, 4 for 16 and 8 for
  // 64.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(zones))));
  Json objects = Json::array();
  // Filled in index order, the same order in which LevelRows writes the zones.
  Json zoneRefs = Json::array();
  for (int zone = 0; zone < zones; ++zone)
    zoneRefs.push_back(Ref(fmt::format("Zone {0}", zone), "Zone"));
  Json view = Json::array();
  with.AddGame(view, Component("LevelView", {{"spawnPoint", Ref("Spawn Point", "Transform")},
                                             {"zones", std::move(zoneRefs)}}));
  objects.push_back(Object("LevelView", Vec(0, 0, 0), std::move(view)));
  objects.push_back(Object("Spawn Point", Vec(0, 0, -9.5f)));
  for (int zone = 0; zone < zones; ++zone)
    objects.push_back(ZoneObject(with, zone, zones, columns));
  return {{"name", game ? SceneNameOf(zones) : BareSceneNameOf(zones)},
          {"objects", std::move(objects)}};
}

// ---- the run ----

double Seconds(Clock::duration elapsed) {
  return std::chrono::duration<double>(elapsed).count();
}

// Boots the game with the generated rows and prepares one generated level in its full and bare
// forms. When a controller was found, construction ends with the sample's level unloaded and the
// generated one unlocked but not loaded, which is the state Full and Bare start from.
struct LevelLoad : bench::BootedGame {
  const int zones;
  const int levelId;
  // Null when the game came up without one; the constructor then returns early. Check Ready before
  // Full or Unload, which use the pointer unchecked.
  scene::LevelController* controller = nullptr;
  int viewsLoaded = 0;
  Subscription onViewLoaded;
  // The level documents as a loaded asset bundle holds them: every load reads the same ones.
  using Documents = std::map<std::string, engine::SceneDocuments::SharedDocument, std::less<>>;
  // The scene source holds a copy of this pointer, so the map stays alive for it even while the
  // base class, with its host, is destroyed after these members.
  std::shared_ptr<Documents> documents = std::make_shared<Documents>();
  // The bare loads' time in their mesh builds.
  double meshSeconds = 0;

  explicit LevelLoad(int zoneCount)
      : BootedGame("zorrel-bench-level-load", AddBenchLevels),
        zones(zoneCount),
        levelId(LevelIdOf(zoneCount)) {
    boot::GameLoading::MarkAsReadyToHide();
    if (engine::GameObject* loading = engine::GameObject::Find("Loading Canvas"))
      loading->SetActive(false);
    // Both documents are made once, up front, so generating them is not part of a timed load.
    documents->emplace(SceneNameOf(zones),
                       std::make_shared<const Json>(LevelDocument(zones, true)));
    documents->emplace(BareSceneNameOf(zones),
                       std::make_shared<const Json>(LevelDocument(zones, false)));
    engine::SceneDocuments::Current().SetSceneSource(
        [documents = documents](std::string_view name) -> engine::SceneDocuments::SharedDocument {
          // The map's std::less<> allows a lookup by string_view without building a string. Names
          // other than the two documents get null.
          auto found = documents->find(name);
          if (found == documents->end())
            return nullptr;
          return found->second;
        });
    controller = scene::LevelController::GetInstance();
    onViewLoaded = scene::LevelController::OnLevelViewLoaded().Subscribe(
        [this](scene::LevelView&) { ++viewsLoaded; });
    for (int frame = 0; frame < 60; ++frame)  // the sample's first level settles
      Step();
    if (controller == nullptr)
      return;
    // Takes the sample's level down, so that the first measured load does not start beside it.
    Unload();
    // Must come before the loop, which looks for the level among the unlocked ones.
    controller->UnlockLevel(levelId);
    // As a save leaves it: the zones for sale are Unlocked.
    for (scene::LevelData& level : controller->Data()->UnlockedLevels) {
      if (level.Id != levelId)
        continue;
      // The position in Zones serves as the zone index, in line with the order of the generated
      // rows.
      for (std::size_t zone = 0; zone < level.Zones.size(); ++zone) {
        if (!IsOpenZone(static_cast<int>(zone)))
          level.Zones[zone].State.SetValue(scene::PoiState::Unlocked);
        else
          level.Zones[zone].State.SetValue(scene::PoiState::Opened);
      }
    }
  }
  bool Ready() const { return controller != nullptr; }

  // From LoadLevel to the level view's first mesh; a negative time when it never came.
  double Full() {
    // The wait compares with this earlier count, because viewsLoaded keeps growing over the
    // object's life.
    const int before = viewsLoaded;
    const Clock::time_point start = Clock::now();
    controller->LoadLevel(levelId);
    // At most 600 frames, which is 10 s of game time. Each Step moves the game's clock by 1/60 s
    // whatever the wall time, and the result is the wall time spent working through those frames.
    for (int frame = 0; frame < 600 && viewsLoaded == before; ++frame)
      Step();
    const Clock::time_point end = Clock::now();
    return viewsLoaded == before ? -1 : Seconds(end - start);
  }
  void Unload() {
    bool unloaded = false;
    controller->UnloadLevel([&unloaded] { unloaded = true; });
    for (int frame = 0; frame < 600 && !unloaded; ++frame)
      Step();
    // One more frame, so that work left over from the unload does not fall into the next timing.
    Step();
  }
  // The document without the game's components, loaded as a scene and given its mesh, then
  // unloaded (untimed).
  double Bare() {
    const Clock::time_point start = Clock::now();
    // Additive keeps the running game's scene in place, whose navigation surface is needed below.
    auto loading = engine::SceneManager::LoadSceneAsync(BareSceneNameOf(zones),
                                                        engine::LoadSceneMode::Additive);
    for (int frame = 0; frame < 600 && !loading->isDone(); ++frame)
      Step();
    const Clock::time_point built = Clock::now();
    // The bare document has no LevelView component to bring about a mesh, so the build is
    // requested here, on the game's own surface.
    auto building = scene::AssetViewHolder::Current()->navMeshSurface->UpdateNavMesh();
    for (int frame = 0; frame < 600 && !building->isDone(); ++frame)
      Step();
    const Clock::time_point end = Clock::now();
    // Sums the stretch from the loaded scene to the finished mesh, which is also part of the time
    // returned.
    meshSeconds += Seconds(end - built);
    // A load can be done and still carry an error, so both are checked. The end time is already
    // taken, which keeps the unload out of the result.
    const bool done = loading->isDone() && loading->error().empty() && building->isDone();
    auto unloading = engine::SceneManager::UnloadSceneAsync(BareSceneNameOf(zones));
    // The operation may be null, and then there is nothing to wait for.
    for (int frame = 0; frame < 600 && unloading != nullptr && !unloading->isDone(); ++frame)
      Step();
    Step();
    return done ? Seconds(end - start) : -1;
  }
};

void BM_LevelLoad(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  LevelLoad level(zones);
  if (!level.Ready()) {
    state.SkipWithError("the game booted without a level controller");
    return;
  }
  // The first of each fills the pools and the caches.
  if (level.Bare() < 0 || level.Full() < 0) {
    state.SkipWithError("the level did not load");
    return;
  }
  level.Unload();
  // Drops the warm-up's mesh time, so the sum matches the number of timed loads it is divided by.
  level.meshSeconds = 0;
  double full = 0;
  double bare = 0;
  for (auto _ : state) {
    // Bare unloads its own scene, and the full level is unloaded before either result is checked,
    // so each pass begins with no generated level loaded.
    const double b = level.Bare();
    const double f = level.Full();
    level.Unload();
    if (b < 0 || f < 0) {
      state.SkipWithError("the level did not load");
      return;
    }
    // The full load alone is the reported time; the bare one shows up in the counters.
    state.SetIterationTime(f);
    full += f;
    bare += b;
  }
  const double loads = static_cast<double>(state.iterations());
  const double points = static_cast<double>(zones * kPointsPerZone);
  state.counters["points"] = points;
  state.counters["bare_ms"] = 1e3 * bare / loads;
  // The difference is what the game's components add. Means of 30 ms full and 20 ms bare would
  // give a game_ms of 10 and a game/bare of 0.5.
  state.counters["game_ms"] = 1e3 * (full - bare) / loads;
  state.counters["game/bare"] = (full - bare) / bare;
  state.counters["us/point"] = 1e6 * full / loads / points;
  state.counters["bare_us/point"] = 1e6 * bare / loads / points;
  state.counters["bare_mesh_ms"] = 1e3 * level.meshSeconds / loads;
}
// Manual time is needed because an iteration also does the bare load and the unloads, which must
// not count.
BENCHMARK(BM_LevelLoad)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Mean time of `frames` frames.
double FrameSeconds(LevelLoad& level, int frames) {
  // One pair of clock readings spans the whole run of frames, so reading the clock hardly weighs
  // on the mean.
  const Clock::time_point start = Clock::now();
  for (int frame = 0; frame < frames; ++frame)
    level.Step();
  return Seconds(Clock::now() - start) / frames;
}

void BM_LevelSteadyFrame(benchmark::State& state) {
  const int zones = static_cast<int>(state.range(0));
  LevelLoad level(zones);
  if (!level.Ready()) {
    state.SkipWithError("the game booted without a level controller");
    return;
  }
  // The floor: the game scene's own frame, no level loaded.
  for (int frame = 0; frame < 120; ++frame)
    level.Step();
  // Measured before Full, because the level then stays loaded to the end. level_us is the steady
  // frame less this figure.
  const double floor = FrameSeconds(level, 3000);
  if (level.Full() < 0) {
    state.SkipWithError("the level did not load");
    return;
  }
  int stacks = 0;
  for (scene::Zone* zone : level.controller->CurrentLevelView()->Zones()) {
    if (scene::MoneyStackBehaviour* stack = zone->MoneyStackBehaviour()) {
      stack->AddMoney(37);
      ++stacks;
    }
  }
  for (int frame = 0; frame < 600; ++frame)  // the bills land, the pads fill in
    level.Step();
  long allocations = 0;
  long frames = 0;
  double elapsed = 0;
  for (auto _ : state) {
    // The allocation counter is read outside the two clock readings, so reading it is not timed.
    const long before = bench::Allocations();
    const Clock::time_point start = Clock::now();
    level.Step();
    const double took = Seconds(Clock::now() - start);
    allocations += bench::Allocations() - before;
    state.SetIterationTime(took);
    elapsed += took;
    ++frames;
  }
  int pads = 0;
  for (scene::PurchaseAreaBehaviour* pad :
       engine::FindObjectsOfType<scene::PurchaseAreaBehaviour>())
    pads += pad != nullptr;
  int bills = 0;
  for (scene::Zone* zone : level.controller->CurrentLevelView()->Zones())
    bills += zone->MoneyStackBehaviour() != nullptr
                 ? zone->MoneyStackBehaviour()->ActiveMoneyElementsAmount()
                 : 0;
  const double frame = elapsed / static_cast<double>(frames);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["floor_us"] = 1e6 * floor;
  state.counters["level_us"] = 1e6 * (frame - floor);
  // The level's extra time as a share of 0.25 ms: 0.1 ms above the floor gives 0.4.
  state.counters["level/budget"] = (frame - floor) / 0.25e-3;
  state.counters["pads"] = pads;
  state.counters["stacks"] = stacks;
  state.counters["bills"] = bills;
  // Counts the whole physics world, so colliders from outside the level are included.
  state.counters["colliders"] = physics::PhysicsWorld::Current().colliderCount();
  // Comes last, because the counters above read the loaded level's zones.
  level.Unload();
}
BENCHMARK(BM_LevelSteadyFrame)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
