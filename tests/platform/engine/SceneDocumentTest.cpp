/*
 * The tests build scenes out of JSON documents, some from the tests' data folder and some written
 * inline, and check the objects that come out or the error text of a refusal. The fixture points
 * the host at the data folder and registers Beacon, a component whose fields receive the values
 * and references under test and whose callbacks land in a log. Inline documents go through parsing
 * and then building into a scene made for them, and a failure comes back as text to compare. Built
 * scenes stay loaded until the test ends, so objects can be looked up by name afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneDocuments.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform/engine/Beacon.h"
#include "tests/support/HostFixture.h"

namespace zorrel::engine::testing {
namespace {

using ::testing::HasSubstr;

class SceneDocument : public zorrel::testing::HostFixture {
 protected:
  SceneDocument()
      : HostFixture({.dataPath = zorrel::testing::SourceDir() / "tests/platform/engine/data"}) {
    // Documents name components by type, so Beacon has to be registered before the first build.
    // Otherwise it would be refused as an unknown component type, as 'Nope' is in the broken
    // cases.
    RegisterBeacon();
  }
  std::vector<std::string>& Events() { return host().Get<BeaconLog>().events; }
  // Builds a document into a fresh loaded scene; answers the error text ("" when it loaded).
  std::string BuildError(std::string_view text) {
    // Only a SceneDocumentError becomes text. An exception of an unrelated type leaves this helper
    // and fails the test that called it.
    try {
      SceneDocuments::Current().Build(serial::ParseJson(text), "Scenes/Test.json",
                                      SceneManager::CreateScene("Test"));
    } catch (const SceneDocumentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(SceneDocument, BuildsObjectsFieldsReferencesAndTemplateInstances) {
  SceneManager::LoadScene("Town");
  Scene town = SceneManager::GetActiveScene();
  ASSERT_EQ(town.name(), "Town");
  ASSERT_EQ(town.rootCount(), 4);

  // The position, tag and layer come straight from the document and must match exactly. The angle
  // is worked back out of a rotation, so it gets a tolerance.
  GameObject* square = GameObject::Find("Square");
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->tag(), "Respawn");
  EXPECT_EQ(square->layer(), 4);
  EXPECT_EQ(square->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(square->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(square->transform().localScale(), glm::vec3(2));
  // Well is inactive, and GameObject::Find passes over inactive objects, so it is reached through
  // its parent's transform.
  Transform* well = square->transform().Find("Well");
  ASSERT_NE(well, nullptr);
  EXPECT_FALSE(well->gameObject().activeSelf());

  Beacon& beacon = *square->GetComponent<Beacon>();
  EXPECT_EQ(beacon.label, "square");
  EXPECT_FLOAT_EQ(beacon.range, 4.5f);
  EXPECT_EQ(beacon.axis, glm::vec3(0, 0, 1));
  // The pivot field refers to a Transform and the spokes to GameObjects, so the same object, Well,
  // has to arrive as its transform here and as the object itself in spokes[0].
  EXPECT_EQ(beacon.pivot.Get(), well);
  ASSERT_EQ(beacon.spokes.size(), 2u);
  EXPECT_EQ(beacon.spokes[0].Get(), &well->gameObject());
  EXPECT_EQ(beacon.spokes[1].Get(), GameObject::Find("Gate"));
  // Square refers to Gate and Gate refers back to Square. Whichever is built first names an object
  // that does not exist yet, so references can be settled only once both are there.
  EXPECT_EQ(GameObject::Find("Gate")->GetComponent<Beacon>()->pivot.Get(), &square->transform());

  // Template instances: the entry's settings over the template's, references inside each copy.
  GameObject* first = GameObject::Find("Crate (1)");
  GameObject* second = GameObject::Find("Crate");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetComponent<Beacon>()->label, "first crate");
  EXPECT_EQ(second->GetComponent<Beacon>()->label, "crate");
  // The entry's label has to change the Beacon copied from the template. Adding a second Beacon
  // with the new label would give 2 here.
  EXPECT_EQ(first->GetComponents<Beacon>().size(), 1u);
  // The path starts with the copy's own name, which shows that the pivot leads to this copy's Lid
  // and not to the template's or the other crate's.
  EXPECT_EQ(first->GetComponent<Beacon>()->pivot->Path(), "Crate (1)/Lid");
  EXPECT_EQ(second->GetComponent<Beacon>()->pivot->position(), glm::vec3(6, 1, 0));
  // Every component woke once the scene was in; the template's prototype never did.
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "crate.Awake"), 1);
  // The log entry carries the label the Beacon had when it woke, so this also shows that the
  // entry's label is set before Awake runs.
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "first crate.Awake"), 1);
}

TEST_F(SceneDocument, BrokenDocumentsNameTheDocumentTheObjectAndTheCulprit) {
  struct Case {
    const char* document;
    // A fragment is enough, because the cases match with HasSubstr. The Beacon.range case uses
    // this to leave the wording of the conversion error open.
    const char* message;
  };
  // Where the whole message is given, it runs from the document's name through the object's path
  // to the component field. Root/Kid shows that a nested object is named by its path from the
  // root, not by its name alone.
  const Case cases[] = {
      {R"({"objects": [{"name": "Root", "children": [{"name": "Kid",
          "components": [{"type": "Nope"}]}]}]})",
       "Scenes/Test.json: Root/Kid: unknown component type 'Nope'"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Beacon",
          "fields": {"colour": 1}}]}]})",
       "Scenes/Test.json: Root: unknown field 'colour' of Beacon"},
      {R"({"objects": [{"name": "Root", "layer": "Lava"}]})",
       "Scenes/Test.json: Root: unknown layer 'Lava'"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Beacon",
          "fields": {"pivot": {"ref": "Root/Missing"}}}]}]})",
       "Scenes/Test.json: Root: Beacon.pivot: no object at path 'Root/Missing'"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Beacon",
          "fields": {"range": "far"}}]}]})",
       "Scenes/Test.json: Root: Beacon.range:"},
      {R"({"objects": [{"template": "Barrel"}]})",
       "Barrel: template 'Barrel': no template 'Barrel'"},
      {R"({"objects": [{"template": "../secrets"}]})", "not valid"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Beacon",
          "fields": {"tuning": {"$type": "zorrel.engine.testing.BeaconTuning, zorrel.engine",
                                "level": 2}}}]}]})",
       "Scenes/Test.json: Root: Beacon.tuning: BeaconTuning is held by value and has no field "
       "\"$type\""},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Beacon",
          "fields": {"pivot": {"ref": "Root", "component": "Lantern"}}}]}]})",
       "Scenes/Test.json: Root: Beacon.pivot: unknown component type 'Lantern'"},
      {R"({"objects": [{"name": "Root", "components": [{"type": "Beacon",
          "fields": {"pivot": {"ref": "Root", "component": "Beacon"}}}]}]})",
       "Scenes/Test.json: Root: Beacon.pivot: the object 'Root' has no component of the field's "
       "type"},
  };
  // All cases run in one host, each in a scene of its own, so the scenes of earlier failures are
  // still there for the check after the loop.
  for (const Case& c : cases) {
    EXPECT_THAT(BuildError(c.document), HasSubstr(c.message)) << c.document;
  }
  // Nothing of the failed documents stayed behind.
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    // The scenes themselves remain and only their objects must be gone. A root built before the
    // error was met would show up here as 1.
    EXPECT_EQ(SceneManager::GetSceneAt(i).rootCount(), 0);
  }
}

// A level as the game lays one out: many zones under one parent, reached by path. Among many
// siblings the first of a name is the one found, ".." climbs from there, and a path the first
// root of a name lacks is looked for under the next root of that name.
TEST_F(SceneDocument, PathsAmongManySiblingsFindWhatASearchInOrderFinds) {
  std::string zones;
  for (int zone = 0; zone < 20; ++zone) {
    // Zone 12 takes the name "Zone 5", so two siblings share it, at x = 5 and x = 12. The position
    // later tells which of them was found.
    const std::string name = zone == 12 ? "Zone 5" : fmt::format("Zone {}", zone);
    // Doubled braces are literal braces to fmt. The first placeholder is the separator, empty for
    // zone 0 and a comma for the others, which keeps the list valid JSON.
    zones += fmt::format(
        R"({}{{"name": "{}", "position": [{}, 0, 0], "children": [{{"name": "Pad"}}]}})",
        zone == 0 ? "" : ",", name, zone);
  }
  // The four references in order: a name two zones share, a climb from Zone 19 back to Level and
  // down to Zone 3, a child only the second Level has, and the bare name of both roots.
  const std::string document = fmt::format(
      R"({{"objects": [{{"name": "Level", "children": [{}]}},
          {{"name": "Level", "children": [{{"name": "Gate"}}]}},
          {{"name": "Probe", "components": [{{"type": "Beacon", "fields": {{"spokes": [
            {{"ref": "Level/Zone 5/Pad"}}, {{"ref": "Level/Zone 19/../Zone 3"}},
            {{"ref": "Level/Gate"}}, {{"ref": "Level"}}]}}}}]}}]}})",
      zones);
  ASSERT_EQ(BuildError(document), "");
  GameObject* probe = GameObject::Find("Probe");
  ASSERT_NE(probe, nullptr);
  const auto& spokes = probe->GetComponent<Beacon>()->spokes;
  ASSERT_EQ(spokes.size(), 4u);
  ASSERT_NE(spokes[0].Get(), nullptr);
  // Pad has no position of its own, so it stands where its zone does. The second "Zone 5" would
  // answer x = 12.
  EXPECT_EQ(spokes[0]->transform().position(), glm::vec3(5, 0, 0)) << "the first Zone 5";
  ASSERT_NE(spokes[1].Get(), nullptr);
  EXPECT_EQ(spokes[1]->transform().position(), glm::vec3(3, 0, 0));
  ASSERT_NE(spokes[2].Get(), nullptr);
  EXPECT_EQ(spokes[2]->name(), "Gate");
  ASSERT_NE(spokes[3].Get(), nullptr);
  // The first Level has 20 children and the second only Gate, so the count tells them apart.
  EXPECT_EQ(spokes[3]->transform().childCount(), 20) << "the first root of the name";

  EXPECT_THAT(BuildError(R"({"objects": [{"name": "Level", "children": [
      {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}, {"name": "E"},
      {"name": "F"}, {"name": "G"}, {"name": "H"}, {"name": "I"}, {"name": "J"}]},
      {"name": "Probe", "components": [{"type": "Beacon",
        "fields": {"pivot": {"ref": "Level/K"}}}]}]})"),
              HasSubstr("no object at path 'Level/K'"));
}

// Objects nested `depth` deep under "children", each named "L"; the innermost has a reference
// to a path that does not exist when `brokenRef`.
std::string Chain(std::size_t depth, bool brokenRef = false) {
  // For depth 3 the text opens two objects with children, adds the innermost one, closes the two
  // with "]}" and ends the outer list the same way. The innermost object closes itself, so both
  // loops run depth - 1 times.
  std::string text = R"({"objects": [)";
  for (std::size_t i = 1; i < depth; ++i)
    text += R"({"name": "L", "children": [)";
  text += brokenRef ? R"({"name": "L", "components": [{"type": "Beacon",
      "fields": {"pivot": {"ref": "Nowhere"}}}]})"
                    : R"({"name": "L"})";
  for (std::size_t i = 1; i < depth; ++i)
    text += "]}";
  return text + "]}";
}

TEST_F(SceneDocument, DeepDocumentsAreRefusedAndPathsAreBuiltOnlyForMessages) {
  struct Case {
    const char* name;
    std::string document;
    std::string error;  // "" when it loads
  };
  // One name is there already and the loop adds 99, which makes the 100 names of the chain's
  // innermost object.
  std::string deepPath = "Scenes/Test.json: L";
  for (int i = 1; i < 100; ++i)
    deepPath += "/L";
  // A chain of depth d nests 2d + 1 JSON objects and arrays. Depth 101 gives 203, below the
  // parser's 256, so it is the scene's own limit that refuses it. Depth 10,000 never gets past the
  // parser.
  const Case cases[] = {
      {"as deep as a scene may be", Chain(100), ""},
      {"one level deeper", Chain(101), "objects are nested deeper than 100 levels"},
      {"children 10,000 deep", Chain(10000), "not valid JSON: nested deeper than 256 levels"},
      {"an error deep down names the whole path", Chain(100, true),
       deepPath + ": Beacon.pivot: no object at path 'Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // The scene is made outside the try block so that its roots can still be counted after a
    // failed build.
    Scene scene = SceneManager::CreateScene(c.name);
    try {
      SceneDocuments::Current().Build(serial::ParseJson(c.document), "Scenes/Test.json", scene);
    } catch (const std::exception& e) {
      // The text may come from the parser or from the builder, so the catch takes their common
      // base.
      error = e.what();
    }
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(scene.rootCount(), 1);
    } else {
      EXPECT_THAT(error, HasSubstr(c.error));
      EXPECT_EQ(scene.rootCount(), 0) << "nothing of a refused document stays";
    }
  }
}

TEST_F(SceneDocument, AssetValuesComeFromTheInstalledResolver) {
  SceneDocuments::Current().SetAssetResolver(
      [](std::string_view key, const std::type_info& wanted) -> std::any {
        if (key == "Names/Shopkeeper" && wanted == typeid(std::string)) {
          // std::any keeps the exact type it is given. A bare literal would be stored as a const
          // char* and not as the std::string that was asked for.
          return std::string("Mira");
        }
        // An empty answer means there is no such asset, and the build turns it into the "is
        // missing" error checked below.
        return {};
      });
  EXPECT_EQ(BuildError(R"({"objects": [{"name": "Keeper", "components": [{"type": "Beacon",
      "fields": {"label": {"asset": "Names/Shopkeeper"}}}]}]})"),
            "");
  EXPECT_EQ(GameObject::Find("Keeper")->GetComponent<Beacon>()->label, "Mira");
  EXPECT_THAT(BuildError(R"({"objects": [{"name": "Other", "components": [{"type": "Beacon",
      "fields": {"label": {"asset": "Names/Nobody"}}}]}]})"),
              HasSubstr("asset 'Names/Nobody' is missing"));
}

TEST_F(SceneDocument, TemplateCopiesAreIndependentAndAwakeWhileThePrototypeSleeps) {
  GameObject& a = SceneDocuments::Current().InstantiateTemplate("Crate");
  GameObject& b = SceneDocuments::Current().InstantiateTemplate("Crate");
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.name(), "Crate");
  // Each pivot must lead to the Lid of its own copy. A reference shared by both copies could
  // satisfy at most one of these two checks.
  EXPECT_EQ(a.GetComponent<Beacon>()->pivot.Get(), a.transform().Find("Lid"));
  EXPECT_EQ(b.GetComponent<Beacon>()->pivot.Get(), b.transform().Find("Lid"));
  // Two copies give two entries. A third would mean that the prototype woke as well.
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "crate.Awake"), 2);
  // The prototype is no object of any loaded scene.
  EXPECT_EQ(FindObjectsOfType<Beacon>(true).size(), 2u);
}

}  // namespace
}  // namespace zorrel::engine::testing
